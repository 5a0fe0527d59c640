#include "platform/wPromptForName.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

wPromptForName::wPromptForName(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("wPromptForName"));
    setWindowTitle(QString());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(300, 110);

    stCaption = new QLabel(QStringLiteral("Save Set As:"), this);
    stCaption->setObjectName(QStringLiteral("stCaption"));
    stCaption->setGeometry(20, 14, 260, 18);

    efName = new QLineEdit(this);
    efName->setObjectName(QStringLiteral("efName"));
    efName->setGeometry(20, 38, 260, 22);

    bCancel = new QPushButton(QStringLiteral("Cancel"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    bCancel->setGeometry(110, 72, 80, 26);
    bCancel->setAutoDefault(false);

    bAction = new QPushButton(QStringLiteral("Save"), this);
    bAction->setObjectName(QStringLiteral("bAction"));
    bAction->setGeometry(200, 72, 80, 26);
    bAction->setDefault(true);

    connect(bAction, &QPushButton::clicked, this, [this] {
        save = true;
        hide();
    });
    connect(bCancel, &QPushButton::clicked, this, [this] {
        save = false;
        hide();
    });
    efName->setFocus();
}

void wPromptForName::ShowModalWithin(QWidget* window)
{
    if (window && parentWidget() != window->window())
        setParent(window->window(), windowFlags());
    setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    exec();
}

void wPromptForName::reject()
{
    bCancel->click();
}
