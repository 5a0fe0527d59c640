#include "platform/QtUIServices.h"

#include "controls/dPromptUserSheet.h"
#include "controls/wPromptForName.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPushButton>
#include <cstdlib>

namespace {

QMessageBox::Icon iconOf(MessageDialogSpec::Icon icon)
{
    switch (icon) {
    case MessageDialogSpec::Icon::Caution:
        return QMessageBox::Warning;
    case MessageDialogSpec::Icon::Stop:
        return QMessageBox::Critical;
    default:
        return QMessageBox::Information;
    }
}

QWidget* activeParent(QWidget* parent)
{
    return parent ? parent : QApplication::activeWindow();
}

} // namespace

void QtUIServices::MsgBox(const QString& text, QWidget* parent)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, activeParent(parent));
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

int QtUIServices::ShowMessageDialog(const MessageDialogSpec& spec)
{
    QMessageBox box(iconOf(spec.icon), QApplication::applicationDisplayName(), spec.message,
                    QMessageBox::NoButton, activeParent(spec.parent));
    box.setInformativeText(spec.explanation);
    box.setWindowModality(spec.parent ? Qt::WindowModal : Qt::ApplicationModal);
    QPushButton* action = box.addButton(spec.actionCaption, QMessageBox::AcceptRole);
    QPushButton* cancel = spec.cancelCaption.isEmpty()
                              ? nullptr
                              : box.addButton(spec.cancelCaption, QMessageBox::RejectRole);
    QPushButton* alternate = spec.alternateCaption.isEmpty()
                                 ? nullptr
                                 : box.addButton(spec.alternateCaption, QMessageBox::DestructiveRole);
    box.setDefaultButton(action);
    if (cancel)
        box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == action)
        return kButtonAction;
    if (cancel && box.clickedButton() == cancel)
        return kButtonCancel;
    if (alternate && box.clickedButton() == alternate)
        return kButtonAlternate;
    return cancel ? kButtonCancel : kButtonAction;
}

PromptSheetResult QtUIServices::ShowPromptSheet(const PromptSheetSpec& spec)
{
    // A sheet: window-modal on its parent's window.
    dPromptUserSheet sheet(spec.parent ? spec.parent->window() : nullptr);
    sheet.stMessage->setText(spec.message);
    sheet.bAction->setText(spec.actionCaption);
    sheet.bCancel->setText(spec.cancelCaption);
    sheet.bAlternate->setText(spec.alternateCaption);
    sheet.bAction->setVisible(spec.actionVisible);
    sheet.bCancel->setVisible(spec.cancelVisible);
    sheet.bAlternate->setVisible(spec.alternateVisible);
    sheet.cbDontShowAgain->setText(spec.checkBoxCaption);
    sheet.cbDontShowAgain->setVisible(spec.checkBoxVisible);
    PromptSheetResult r;
    r.button = sheet.ShowModalWithin(activeParent(spec.parent));
    r.checked = spec.checkBoxVisible && sheet.cbDontShowAgain->isChecked();
    return r;
}

QString QtUIServices::PromptText(QWidget* parent, const QString& title, const QString& label,
                                 const QString& initial)
{
    bool ok = false;
    const QString text =
        QInputDialog::getText(activeParent(parent), title, label, QLineEdit::Normal, initial, &ok);
    return ok ? text : QString();
}

QString QtUIServices::PromptForName(QWidget* parent, const QString& caption,
                                    const QString& initial)
{
    wPromptForName prompt;
    prompt.stCaption->setText(caption);
    prompt.efName->setText(initial);
    prompt.efName->selectAll();
    prompt.ShowModalWithin(activeParent(parent));
    if (!prompt.save)
        return QString();
    const QString name = prompt.efName->text();
    // An empty name is an answer too, unlike Cancel's null text.
    return name.isNull() ? QStringLiteral("") : name;
}

QString QtUIServices::GetOpenFile(QWidget* parent, const QString& title, const QString& folder,
                                  const QString& filter)
{
    return QFileDialog::getOpenFileName(activeParent(parent), title, folder, filter);
}

QString QtUIServices::GetSaveFile(QWidget* parent, const QString& title, const QString& suggested,
                                  const QString& filter)
{
    return QFileDialog::getSaveFileName(activeParent(parent), title, suggested, filter);
}

QString QtUIServices::SelectFolder(QWidget* parent, const QString& title, const QString& folder)
{
    return QFileDialog::getExistingDirectory(activeParent(parent), title, folder);
}

void QtUIServices::Quit(int code)
{
    // Outside the event loop (start-up) exit() would be ignored.
    if (QCoreApplication::instance() && QCoreApplication::instance()->property("qrvLoopRunning").toBool())
        QCoreApplication::exit(code);
    else
        std::exit(code);
}

bool QtUIServices::ShowPrintDialog(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool QtUIServices::ShowPageSetup(QPrinter& printer, QWidget* parent)
{
    QPageSetupDialog dialog(&printer, parent);
    if (parent)
        dialog.setWindowModality(Qt::WindowModal);
    return dialog.exec() == QDialog::Accepted;
}
