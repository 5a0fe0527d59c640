#include "platform/dPromptUserSheet.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {
constexpr int kWidth = 420;
constexpr int kMargin = 20;
constexpr int kButtonHeight = 26;
constexpr int kButtonGap = 12;
} // namespace

dPromptUserSheet::dPromptUserSheet(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dPromptUserSheet"));
    setWindowTitle(QString());
    // A sheet has no close box: it is answered by one of its buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    stMessage = new QLabel(this);
    stMessage->setObjectName(QStringLiteral("stMessage"));
    stMessage->setWordWrap(true);
    stMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    cbDontShowAgain = new QCheckBox(this);
    cbDontShowAgain->setObjectName(QStringLiteral("cbDontShowAgain"));
    cbDontShowAgain->setChecked(false);

    auto makeButton = [this](const char* name, const QString& caption, int action) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, action] {
            myAction = action;
            hide();
        });
        return b;
    };
    bAction = makeButton("bAction", QStringLiteral("OK"), 1);
    bCancel = makeButton("bCancel", QStringLiteral("Cancel"), 2);
    bAlternate = makeButton("bAlternate", QStringLiteral("Don't Save"), 3);
    bAction->setDefault(true);
    Arrange();
}

void dPromptUserSheet::Arrange()
{
    const int textWidth = kWidth - 2 * kMargin;
    const int messageHeight = qMax(20, stMessage->heightForWidth(textWidth));
    stMessage->setGeometry(kMargin, 16, textWidth, messageHeight);
    int y = 16 + messageHeight + 12;
    // Whether shown with the sheet: the sheet itself may not be shown yet.
    if (cbDontShowAgain->isVisibleTo(this)) {
        cbDontShowAgain->setGeometry(kMargin, y, textWidth, 20);
        y += 20 + 12;
    }
    y += 4;
    int right = kWidth - kMargin;
    for (QPushButton* b : {bAction, bCancel, bAlternate}) {
        if (!b->isVisibleTo(this))
            continue;
        const int w = qMax(80, b->sizeHint().width());
        b->setGeometry(right - w, y, w, kButtonHeight);
        right -= w + kButtonGap;
    }
    setFixedSize(kWidth, y + kButtonHeight + 16);
}

int dPromptUserSheet::ShowModalWithin(QWidget* window)
{
    if (window && parentWidget() != window->window())
        setParent(window->window(), windowFlags());
    setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    exec();
    return myAction;
}

void dPromptUserSheet::reject()
{
    if (bCancel->isVisibleTo(this))
        bCancel->click();
}

void dPromptUserSheet::showEvent(QShowEvent* event)
{
    Arrange();
    QDialog::showEvent(event);
}
