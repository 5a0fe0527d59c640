#include "web/wTemplateEdit.h"

#include "db/DatabaseGlobals.h"
#include "platform/LockedEdges.h"
#include "web/WebTemplates.h"
#include "window/MainWindowServices.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString kWindowBounds = QStringLiteral("wTemplateEdit Window");

const QString& entryName(int row)
{
    return row == 0 ? WebTemplates::kTemplate : WebTemplates::kStyleSheet;
}

} // namespace

wTemplateEdit::wTemplateEdit(MainWindowServices& mainWindow, QWidget* parent)
    : WebWindowBase(parent ? parent : mainWindow.Window(),
                    Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                        Qt::CustomizeWindowHint)
{
    w = &mainWindow;
    db = &mainWindow.TeamDatabase();
    window_ = mainWindow.Window();
    setObjectName(QStringLiteral("wTemplateEdit"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Template Editor"));
    resize(600, 400);
    setMinimumSize(64, 64);

    template_ << storedText(0) << storedText(1);
    read_ = template_;

    const QFont small = WebWindow::SmallFont();
    bRevert = new QPushButton(QStringLiteral("Revert"), this);
    bRevert->setObjectName(QStringLiteral("bRevert"));
    bRevert->setFont(small);
    bRevert->setAutoDefault(false);
    bRevert->setToolTip(QStringLiteral("Sets selected report to last saved version"));
    LockedEdges::Place(bRevert, {20, 12, 60, 20}, Qt::LeftEdge | Qt::TopEdge);

    bDefault = new QPushButton(QStringLiteral("Default"), this);
    bDefault->setObjectName(QStringLiteral("bDefault"));
    bDefault->setFont(small);
    bDefault->setAutoDefault(false);
    bDefault->setToolTip(QStringLiteral("Sets the selected report back to Quorvant defaults"));
    LockedEdges::Place(bDefault, {92, 12, 60, 20}, Qt::LeftEdge | Qt::TopEdge);

    StaticText1 = new QLabel(QStringLiteral("Template to modify"), this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LockedEdges::Place(StaticText1, {311, 14, 135, 20}, Qt::TopEdge | Qt::RightEdge);

    pmTemplate = new QComboBox(this);
    pmTemplate->setObjectName(QStringLiteral("pmTemplate"));
    LockedEdges::Place(pmTemplate, {458, 14, 122, 20}, Qt::TopEdge | Qt::RightEdge);

    efContents = new QPlainTextEdit(this);
    efContents->setObjectName(QStringLiteral("efContents"));
    efContents->setFont(small);
    efContents->setTabChangesFocus(true);
    efContents->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    efContents->setToolTip(
        QStringLiteral("TIP: You can copy or paste from another application or Quorvant file"));
    LockedEdges::Place(efContents, {20, 46, 560, 302},
                       Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);

    bCancel = new QPushButton(QStringLiteral("Cancel"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    bCancel->setAutoDefault(false);
    LockedEdges::Place(bCancel, {408, 360, 80, 22}, Qt::RightEdge | Qt::BottomEdge);

    bSave = new QPushButton(QStringLiteral("Save"), this);
    bSave->setObjectName(QStringLiteral("bSave"));
    bSave->setDefault(true);
    LockedEdges::Place(bSave, {500, 360, 80, 22}, Qt::RightEdge | Qt::BottomEdge);

    connect(efContents, &QPlainTextEdit::textChanged, this, [this] { efContents_TextChange(); });
    connect(pmTemplate, &QComboBox::currentIndexChanged, this, [this] { pmTemplate_Change(); });
    connect(bSave, &QPushButton::clicked, this, [this] { bSave_Action(); });
    connect(bCancel, &QPushButton::clicked, this, [this] { bCancel_Action(); });
    connect(bRevert, &QPushButton::clicked, this, [this] { bRevert_Action(); });
    connect(bDefault, &QPushButton::clicked, this, [this] { bDefault_Action(); });

    // Opening selects row 0, which shows the report template.
    pmTemplate->addItems({QStringLiteral("Report Template"), QStringLiteral("CSS Template")});
    pmTemplate->setCurrentIndex(0);
    // After the controls took their places for the design size.
    DatabaseGlobals::GetVariableWindow(*db, kWindowBounds, this);
}

wTemplateEdit::~wTemplateEdit() = default;

bool wTemplateEdit::open() const
{
    // The main window closes its database with itself; an editor left open after it stores
    // nothing.
    return !window_.isNull();
}

QString wTemplateEdit::storedText(int row) const
{
    return DatabaseGlobals::GetVariable(*db, entryName(row), WebTemplates::BuiltIn(entryName(row)));
}

void wTemplateEdit::pmTemplate_Change()
{
    const int row = pmTemplate->currentIndex();
    if (row >= 0 && row < template_.size())
        efContents->setPlainText(template_[row]);
}

void wTemplateEdit::efContents_TextChange()
{
    const int row = pmTemplate->currentIndex();
    if (row >= 0 && row < template_.size())
        template_[row] = efContents->toPlainText();
}

void wTemplateEdit::bSave_Action()
{
    if (open()) {
        bool stored = false;
        for (int row = 0; row < template_.size(); ++row) {
            if (template_[row] == read_[row])
                continue;
            DatabaseGlobals::SetVariable(*db, entryName(row), template_[row]);
            stored = true;
        }
        if (stored)
            w->SetSaved(false);
    }
    close();
}

void wTemplateEdit::bCancel_Action()
{
    close();
}

void wTemplateEdit::bRevert_Action()
{
    const int row = pmTemplate->currentIndex();
    if (row >= 0 && open())
        efContents->setPlainText(storedText(row));
}

void wTemplateEdit::bDefault_Action()
{
    const int row = pmTemplate->currentIndex();
    if (row >= 0)
        efContents->setPlainText(WebTemplates::BuiltIn(entryName(row)));
}

void wTemplateEdit::Event_Close()
{
    if (open())
        DatabaseGlobals::SetVariableWindow(*db, kWindowBounds, this);
}

void wTemplateEdit::closeEvent(QCloseEvent* event)
{
    if (!closed_) {
        closed_ = true;
        Event_Close();
    }
    event->accept();
}

void wTemplateEdit::keyPressEvent(QKeyEvent* event)
{
    // Return presses Save and Escape Cancel, wherever the text area does not take the key.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        bSave->click();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        bCancel->click();
        return;
    }
    WebWindowBase::keyPressEvent(event);
}
