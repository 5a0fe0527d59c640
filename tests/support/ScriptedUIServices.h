#pragma once

#include "platform/UIServices.h"

#include <QStringList>
#include <deque>

// UIServices for tests: records every request and answers from queues a test fills. With an
// empty queue a dialog answers with its action button, a prompt or file dialog with Cancel,
// and so do the print and page set-up dialogs ("Print", "PageSetup"), which leave the printer
// as it was.
class ScriptedUIServices : public UIServices {
public:
    struct Request {
        QString kind; // "MsgBox", "Dialog", "Sheet", "Prompt", "Open", "Save", "Folder",
                      // "Print", "PageSetup"
        QString text; // the message, or the title of a prompt or file dialog
        QString explanation;
        QStringList buttons;
    };

    void MsgBox(const QString& text, QWidget* parent = nullptr) override;
    int ShowMessageDialog(const MessageDialogSpec& spec) override;
    PromptSheetResult ShowPromptSheet(const PromptSheetSpec& spec) override;
    QString PromptText(QWidget* parent, const QString& title, const QString& label,
                       const QString& initial) override;
    QString GetOpenFile(QWidget* parent, const QString& title, const QString& folder,
                        const QString& filter) override;
    QString GetSaveFile(QWidget* parent, const QString& title, const QString& suggested,
                        const QString& filter) override;
    QString SelectFolder(QWidget* parent, const QString& title, const QString& folder) override;
    void Quit(int code) override;
    bool ShowPrintDialog(QPrinter& printer, QWidget* parent) override;
    bool ShowPageSetup(QPrinter& printer, QWidget* parent) override;

    std::deque<int> buttons;                 // answers of dialogs and sheets
    std::deque<bool> checks;                 // check box state of sheets
    std::deque<QString> texts;               // answers of prompts and file dialogs
    QList<Request> requests;                 // everything shown, in order
    int quitCount = 0;
    int lastQuitCode = 0;

    // The texts of every message shown (boxes, dialogs and sheets), in order.
    QStringList messages() const;
    void clear();

    // The scripted services in force (installs fresh ones when others are in force).
    static ScriptedUIServices& Current();
};
