#include "ftp/ErrorWin.h"

#include "ftp/FTPPageFonts.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

ErrorWin::ErrorWin(QWidget* parent) : QDialog(parent, Qt::Sheet)
{
    setObjectName(QStringLiteral("ErrorWin"));
    setWindowTitle(QStringLiteral("Error"));
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(64, 64);
    resize(303, 105);

    IconCanvas = new QLabel(this);
    IconCanvas->setObjectName(QStringLiteral("IconCanvas"));
    IconCanvas->setGeometry(13, 10, 48, 48);
    IconCanvas->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    IconCanvas->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setFont(FTPPageFonts::System(font()));
    OKButton->setGeometry(214, 72, 69, 20);
    OKButton->setDefault(true); // Return; Escape closes the sheet as well
    connect(OKButton, &QPushButton::clicked, this, &QDialog::close);

    TitleField = new QLabel(this);
    TitleField->setObjectName(QStringLiteral("TitleField"));
    TitleField->setFont(FTPPageFonts::System(font(), true));
    TitleField->setTextFormat(Qt::PlainText);
    TitleField->setGeometry(73, 10, 210, 19);

    MessageField = new QLabel(this);
    MessageField->setObjectName(QStringLiteral("MessageField"));
    MessageField->setFont(FTPPageFonts::Small(font()));
    MessageField->setTextFormat(Qt::PlainText);
    MessageField->setWordWrap(true);
    MessageField->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    MessageField->setTextInteractionFlags(Qt::TextSelectableByMouse);
    MessageField->setGeometry(73, 30, 210, 28);
}

void ErrorWin::Set(QWidget* window, const QString& title, const QString& message)
{
    if (window && parentWidget() != window)
        setParent(window, windowFlags());
    TitleField->setText(title);
    MessageField->setText(message);
    // A server's reply can be longer than the two designed lines: the sheet grows to show it.
    const int extra = std::max(0, MessageField->heightForWidth(210) - 28);
    MessageField->setGeometry(73, 30, 210, 28 + extra);
    OKButton->move(214, 72 + extra);
    resize(303, 105 + extra);
    show();
}
