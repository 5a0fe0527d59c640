#include "ftp/ProgressWin.h"

#include "ftp/FTPPageFonts.h"
#include "platform/FTPModule.h"
#include "platform/LockedEdges.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <climits>
#include <cmath>

namespace {

constexpr Qt::Edges kTopLeft = Qt::TopEdge | Qt::LeftEdge;

QLabel* Field(QWidget* parent, const char* name, const QRect& place, const QFont& font)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setFont(font);
    l->setTextFormat(Qt::PlainText);
    LockedEdges::Place(l, place, kTopLeft);
    return l;
}

// A byte count as the bar takes it: whole, never below 0, NaN as 0.
double Whole(double value)
{
    return std::isnan(value) || value < 0 ? 0 : std::trunc(value);
}

} // namespace

ProgressWin::ProgressWin(QWidget* parent) : QDialog(parent, Qt::Sheet)
{
    setObjectName(QStringLiteral("ProgressWin"));
    setWindowTitle(QStringLiteral("Progress"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(64, 64);
    resize(253, 123);
    LockedEdges::Of(this)->SetDesignSize(QSize(253, 123));

    // Tab order is creation order.
    AbortButton = new QPushButton(QStringLiteral("Abort"), this);
    AbortButton->setObjectName(QStringLiteral("AbortButton"));
    AbortButton->setFont(FTPPageFonts::System(font()));
    AbortButton->setAutoDefault(false);
    AbortButton->setDefault(false);
    LockedEdges::Place(AbortButton, {167, 85, 69, 20}, kTopLeft);
    connect(AbortButton, &QPushButton::clicked, this, &ProgressWin::AbortButton_Action);

    TaskField = Field(this, "TaskField", {14, 11, 222, 20}, FTPPageFonts::System(font(), true));
    ProgressField = Field(this, "ProgressField", {14, 32, 222, 20}, FTPPageFonts::Small(font()));

    TransferBar = new QProgressBar(this);
    TransferBar->setObjectName(QStringLiteral("TransferBar"));
    TransferBar->setTextVisible(false);
    TransferBar->setRange(0, 0);
    TransferBar->setValue(0);
    LockedEdges::Place(TransferBar, {14, 55, 222, 12}, kTopLeft);

    TransferDetails =
        Field(this, "TransferDetails", {14, 69, 141, 20}, FTPPageFonts::Small(font()));
}

void ProgressWin::Set(QWidget* window)
{
    Parent = window;
    show();
}

void ProgressWin::Update(const QString& task, const QString& progress)
{
    TaskField->setText(task);
    ProgressField->setText(progress);
    showAgain();
}

void ProgressWin::Transfer(double transferred, double total, double)
{
    if (transferred > total) {
        // No usable total: a bar that only shows that something happens.
        TransferBar->setRange(0, 0);
        TransferBar->setValue(0);
        TransferDetails->setText(FTPModule::FormatBytes(transferred) +
                                 QStringLiteral(" transferred"));
    } else {
        double value = Whole(transferred);
        double maximum = Whole(total);
        // The bar counts in int: very large files are shown in coarser steps.
        if (maximum > INT_MAX) {
            const double scale = std::ceil(maximum / INT_MAX);
            value = std::trunc(value / scale);
            maximum = std::trunc(maximum / scale);
        }
        TransferBar->setRange(0, static_cast<int>(maximum));
        TransferBar->setValue(static_cast<int>(std::min(value, maximum)));
        TransferDetails->setText(FTPModule::FormatBytes(transferred) + QStringLiteral(" of ") +
                                 FTPModule::FormatBytes(total));
    }
    showAgain();
}

void ProgressWin::Hide()
{
    hide();
    AbortButton->setEnabled(true);
    TaskField->clear();
    ProgressField->clear();
    TransferBar->setRange(0, 0);
    TransferBar->setValue(0);
    TransferDetails->clear();
}

void ProgressWin::AbortButton_Action()
{
    // Disabled first: an abort that hides the sheet at once leaves it ready for the next use.
    AbortButton->setEnabled(false);
    if (AbortTransfer)
        AbortTransfer();
}

void ProgressWin::showAgain()
{
    if (!isVisible())
        show();
}

void ProgressWin::closeEvent(QCloseEvent* event)
{
    Parent = nullptr;
    QDialog::closeEvent(event);
}

void ProgressWin::reject()
{
    if (AbortButton->isEnabled())
        AbortButton->click();
}
