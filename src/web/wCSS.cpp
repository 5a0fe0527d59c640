#include "web/wCSS.h"

#include "controls/AutoButton.h"
#include "db/DatabaseGlobals.h"
#include "platform/Listbox.h"
#include "platform/LockedEdges.h"
#include "platform/UIServices.h"
#include "splitter/SmartSplitter.h"
#include "web/CSSengine.h"
#include "web/WebPageBuilder.h"
#include "web/WebPreview.h"
#include "web/WebTemplates.h"
#include "web/wEditReport.h"
#include "window/MainWindowServices.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <memory>

namespace {

const QString kUseColorPicker = QStringLiteral("CSS Use Color Picker");
const QString kSplitterPosition = QStringLiteral("Splitter CSS position");
const QString kWindowBounds = QStringLiteral("CSS Styles Window");

constexpr Qt::Edges kTopLeft = Qt::LeftEdge | Qt::TopEdge;
constexpr Qt::Edges kTopRight = Qt::TopEdge | Qt::RightEdge;
constexpr Qt::Edges kBottomLeft = Qt::LeftEdge | Qt::BottomEdge;
constexpr Qt::Edges kBottomRight = Qt::RightEdge | Qt::BottomEdge;

AutoButton* pictureButton(QWidget* parent, const QString& name, const QString& picture,
                          const QString& help, const QRect& place, bool enabled)
{
    auto* b = new AutoButton(parent);
    b->setObjectName(name);
    b->SetPictureResource(picture);
    b->SetHelpTag(help);
    LockedEdges::Place(b, place, kTopLeft);
    b->Enable(enabled);
    return b;
}

QPushButton* pushButton(QWidget* parent, const QString& name, const QString& caption,
                        const QRect& place, Qt::Edges edges)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setFont(WebWindow::SmallFont());
    b->setAutoDefault(false);
    LockedEdges::Place(b, place, edges);
    return b;
}

Listbox* list(QWidget* parent, const QString& name, const QStringList& headings, const QRect& place,
              Qt::Edges edges)
{
    auto* lb = new Listbox(parent);
    lb->setObjectName(name);
    lb->SetColumnCount(int(headings.size()));
    lb->SetHasHeading(true);
    lb->SetHeading(-1, headings.join(QLatin1Char('\t')));
    lb->SetTextFont(QStringLiteral("Arial"));
    lb->SetTextSize(12);
    lb->SetSelectionType(0);
    lb->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    LockedEdges::Place(lb, place, edges);
    // Both lists keep the engine's order, so that their rows stay the engine's indexes.
    lb->events.SortColumn = [lb](int) {
        lb->SetSortedColumn(-1);
        return true;
    };
    return lb;
}

} // namespace

wCSS::wCSS(MainWindowServices& w, QWidget* parent)
    : WebWindowBase(parent ? parent : w.Window(), Qt::Window)
{
    wb = &w;
    db = &w.TeamDatabase();
    setObjectName(QStringLiteral("wCSS"));
    setWindowTitle(QStringLiteral("Modify Web Styles"));
    resize(490, 507);
    setMinimumSize(450, 200);
    setMaximumSize(32000, 32000);
    buildControls();

    cbColor->setChecked(DatabaseGlobals::GetVariableBool(*db, kUseColorPicker, true));
    LoadThemes();
    puThemes->clear();
    puThemes->addItem(QStringLiteral("Select ..."));
    // The names keep "&" doubled; the popup shows them as typed.
    for (const cssTheme& t : themes)
        puThemes->addItem(QString(t.name).replace(QStringLiteral("&&"), QStringLiteral("&")));
    connect(puThemes, &QComboBox::currentIndexChanged, this,
            [this](int row) { puThemes_Change(row); });

    splitterCSS->initializeSmartSplitter();
    Event_Open();

    cssMain = DatabaseGlobals::GetVariable(*db, WebTemplates::kStyleSheet,
                                           WebTemplates::BuiltIn(WebTemplates::kStyleSheet));
    CSSengine::LoadStylesFromText(cssMain);
    CSSengine::LoadListbox(lbStyleNames);
}

wCSS::~wCSS() = default;

void wCSS::buildControls()
{
    StaticText1 = new QLabel(QStringLiteral("Quick Themes:"), this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setFont(WebWindow::SmallFont());
    StaticText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LockedEdges::Place(StaticText1, {195, 11, 111, 20}, kTopRight);

    puThemes = new QComboBox(this);
    puThemes->setObjectName(QStringLiteral("puThemes"));
    LockedEdges::Place(puThemes, {310, 11, 160, 20}, kTopRight);

    bAddStyle = pictureButton(this, QStringLiteral("bAddStyle"), QStringLiteral("AddButton.png"),
                              QStringLiteral("Add Style"), {20, 43, 23, 20}, true);
    bDeleteStyle =
        pictureButton(this, QStringLiteral("bDeleteStyle"), QStringLiteral("RemoveButton.png"),
                      QStringLiteral("Remove Style"), {43, 43, 23, 20}, false);
    bAddProp = pictureButton(this, QStringLiteral("bAddProp"), QStringLiteral("AddButton.png"),
                             QStringLiteral("Add Property"), {211, 43, 23, 20}, false);
    bDeleteProp =
        pictureButton(this, QStringLiteral("bDeleteProp"), QStringLiteral("RemoveButton.png"),
                      QStringLiteral("Remove Property"), {234, 43, 23, 20}, false);

    cbColor = new QCheckBox(QStringLiteral("Use Color Picker"), this);
    cbColor->setObjectName(QStringLiteral("cbColor"));
    cbColor->setFont(WebWindow::SmallFont());
    LockedEdges::Place(cbColor, {270, 43, 123, 20}, kTopLeft);

    splitterCSS = new SmartSplitter(this);
    splitterCSS->setObjectName(QStringLiteral("splitterCSS"));
    LockedEdges::Place(splitterCSS, {195, 43, 15, 368}, kTopLeft);

    lbStyleNames = list(this, QStringLiteral("lbStyleNames"), {QStringLiteral("Styles")},
                        {20, 75, 175, 336}, kTopLeft | Qt::BottomEdge);
    lbProperties = list(this, QStringLiteral("lbProperties"),
                        {QStringLiteral("Property"), QStringLiteral("Value")}, {208, 75, 262, 336},
                        Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    // The Value column is edited in place; the Property column is not.
    lbProperties->SetColumnType(0, Listbox::TypeNormal);
    lbProperties->SetColumnType(1, Listbox::TypeEditable);

    stComment = new QLabel(QStringLiteral("To modify a property value, first select a style and "
                                          "then double-click on a Property's Value cell."),
                           this);
    stComment->setObjectName(QStringLiteral("stComment"));
    stComment->setFont(WebWindow::SmallFont());
    stComment->setWordWrap(true);
    stComment->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    stComment->setStyleSheet(QStringLiteral("color: #4C4C4C;"));
    LockedEdges::Place(stComment, {20, 423, 448, 40}, kBottomLeft);

    bPreview = pushButton(this, QStringLiteral("bPreview"), QStringLiteral("Preview..."),
                          {20, 469, 75, 18}, kBottomLeft);
    bReset = pushButton(this, QStringLiteral("bReset"), QStringLiteral("Reset..."),
                        {108, 469, 75, 18}, kBottomLeft);
    bApply = pushButton(this, QStringLiteral("bApply"), QStringLiteral("Apply"), {251, 469, 65, 18},
                        kBottomRight);
    bCancel = pushButton(this, QStringLiteral("bCancel"), QStringLiteral("Cancel"),
                         {328, 469, 65, 18}, kBottomRight);
    bSave = pushButton(this, QStringLiteral("bSave"), QStringLiteral("Save"), {405, 469, 65, 18},
                       kBottomRight);
    bApply->setDefault(true);

    connect(splitterCSS, &SplitterBase::Open, this, [this] { splitterCSS_Open(); });
    lbStyleNames->events.Change = [this] { lbStyleNames_Change(); };
    lbProperties->events.Change = [this] { lbProperties_Change(); };
    lbProperties->events.CellTextChange = [this](int row, int column) {
        lbProperties_CellTextChange(row, column);
    };
    // An edit that ended (Escape puts the old text back) leaves the engine with the cell's text.
    lbProperties->events.CellAction = [this](int row, int column) {
        if (column == 1)
            CSSengine::ChangePropertyValue(lbStyleNames->ListIndex(), row,
                                           lbProperties->Cell(row, column));
    };
    lbProperties->events.CellClick = [this](int row, int column, int, int) {
        return lbProperties_CellClick(row, column);
    };
    lbProperties->events.CellBackgroundPaint = [this](QPainter& g, int row, int column) {
        return lbProperties_CellBackgroundPaint(g, row, column);
    };
    // Text over a dark swatch is drawn light, so the value stays readable.
    lbProperties->events.CellTextPaint = [this](QPainter& g, int row, int column, int, int) {
        const QString text = lbProperties->Cell(row, column);
        if (CSSengine::ValueType(text) == 1 && CSSengine::HtmlHexToColor(text).lightnessF() < 0.45)
            g.setPen(Qt::white);
        return false;
    };
    connect(bAddStyle, &AutoButton::Action, this, [this] { bAddStyle_Action(); });
    connect(bDeleteStyle, &AutoButton::Action, this, [this] { bDeleteStyle_Action(); });
    connect(bAddProp, &AutoButton::Action, this, [this] { bAddProp_Action(); });
    connect(bDeleteProp, &AutoButton::Action, this, [this] { bDeleteProp_Action(); });
    connect(bPreview, &QPushButton::clicked, this, [this] { bPreview_Action(); });
    connect(bReset, &QPushButton::clicked, this, [this] { bReset_Action(); });
    connect(bApply, &QPushButton::clicked, this, [this] { bApply_Action(); });
    connect(bSave, &QPushButton::clicked, this, [this] { bSave_Action(); });
    connect(bCancel, &QPushButton::clicked, this, [this] { bCancel_Action(); });
}

void wCSS::ModifyStylesAction(MainWindowServices& w)
{
    auto window = std::make_unique<wCSS>(w);
    DatabaseGlobals::GetVariableWindow(w.TeamDatabase(), kWindowBounds, window.get());
    window->ShowModal();
    DatabaseGlobals::SetVariableWindow(w.TeamDatabase(), kWindowBounds, window.get());
    window->CloseMe = true;
    window->close();
}

void wCSS::ShowModal()
{
    WebWindow::RunModal(this);
}

// --- Opening and closing ---

void wCSS::splitterCSS_Open()
{
    // The two lists change widths in opposite directions; the property buttons and the check
    // box ride along at their size.
    splitterCSS->attachNearbyControls();
    splitterCSS->attach(bDeleteProp);
    splitterCSS->setAttachedControlShouldResize(bAddProp, false);
    splitterCSS->setAttachedControlShouldResize(bDeleteProp, false);
    splitterCSS->attach(cbColor);
    splitterCSS->setAttachedControlShouldResize(cbColor, false);
}

void wCSS::Event_Open()
{
    CloseMe = false;
    splitterCSS->setPosition(
        int(DatabaseGlobals::GetVariableInt(*db, kSplitterPosition, splitterCSS->position())));
}

void wCSS::Event_Close()
{
    DatabaseGlobals::SetVariableInt(*db, kSplitterPosition, splitterCSS->position());
    DatabaseGlobals::SetVariableBool(*db, kUseColorPicker, cbColor->isChecked());
}

void wCSS::closeEvent(QCloseEvent* event)
{
    if (!CloseMe) {
        // The close box acts like Cancel: the modal run ends, the opener closes the window.
        hide();
        CloseMe = true;
        event->ignore();
        return;
    }
    event->accept();
    if (!closed_) {
        closed_ = true;
        Event_Close();
    }
}

void wCSS::resizeEvent(QResizeEvent* event)
{
    WebWindowBase::resizeEvent(event);
    if (splitterCSS && splitterCSS->initializedSmartSplitter())
        splitterCSS->behave();
}

void wCSS::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (bApply->isEnabled())
            bApply->click();
        return;
    }
    WebWindowBase::keyPressEvent(event);
}

// --- The lists ---

void wCSS::lbStyleNames_Change()
{
    const int style = lbStyleNames->ListIndex();
    CSSengine::LoadStyleProperties(style, lbProperties, stComment);
    bAddProp->Enable(style >= 0);
    bDeleteStyle->Enable(style >= 0);
}

void wCSS::lbProperties_Change()
{
    bDeleteProp->Enable(lbProperties->ListIndex() >= 0);
}

void wCSS::lbProperties_CellTextChange(int row, int column)
{
    QLineEdit* editor = lbProperties->ActiveCell();
    const QString text = editor ? editor->text() : lbProperties->Cell(row, column);
    CSSengine::ChangePropertyValue(lbStyleNames->ListIndex(), row, text);
    bApply->setEnabled(true);
}

bool wCSS::lbProperties_CellClick(int row, int column)
{
    const QString text = lbProperties->Cell(row, column);
    if (!cbColor->isChecked() || column != 1 || CSSengine::ValueType(text) != 1)
        return false;
    const QColor picked = UIServices::Get().PickColor(this, CSSengine::HtmlHexToColor(text),
                                                      QStringLiteral("Select a Color"));
    if (!picked.isValid())
        return false;
    // Only the colour is replaced; the words around it stay.
    const QString value = CSSengine::ReplaceColorToken(text, picked);
    lbProperties->SetCell(row, column, value);
    CSSengine::ChangePropertyValue(lbStyleNames->ListIndex(), row, value);
    bApply->setEnabled(true);
    return false;
}

bool wCSS::lbProperties_CellBackgroundPaint(QPainter& g, int row, int column)
{
    if (row >= lbProperties->ListCount() || column >= lbProperties->ColumnCount())
        return true;
    const QString text = lbProperties->Cell(row, column);
    if (CSSengine::ValueType(text) != 1)
        return false;
    // The swatch is the cell's background; the text is drawn over it as usual.
    g.fillRect(g.clipBoundingRect(), CSSengine::HtmlHexToColor(text));
    return true;
}

void wCSS::reselectStyle()
{
    lbStyleNames->SetListIndex(lbStyleNames->ListIndex());
}

// --- Styles and properties ---

void wCSS::bAddStyle_Action()
{
    auto prompt = std::make_unique<wEditReport>(this);
    prompt->stLabel(0)->setText(QStringLiteral("Property Name:"));
    prompt->stLabel(1)->hide();
    prompt->efWebName->hide();
    prompt->resize(300, 125);
    prompt->setWindowTitle(QStringLiteral("Add Style"));
    prompt->efName->setText(QStringLiteral("[Style Name]"));
    prompt->efName->selectAll();
    prompt->ShowModalWithin(this);
    if (prompt->action == 1) {
        CSSengine::AddStyle(prompt->efName->text());
        CSSengine::LoadListbox(lbStyleNames);
    }
}

void wCSS::bDeleteStyle_Action()
{
    CSSengine::DeleteStyle(lbStyleNames->ListIndex());
    CSSengine::LoadListbox(lbStyleNames);
}

void wCSS::bAddProp_Action()
{
    auto prompt = std::make_unique<wEditReport>(this);
    prompt->stLabel(0)->setText(QStringLiteral("Property Name:"));
    prompt->stLabel(1)->setText(QStringLiteral("Property Value:"));
    prompt->resize(300, prompt->height());
    prompt->setWindowTitle(QStringLiteral("Add Property"));
    prompt->efName->setText(QStringLiteral("[Prop Name]"));
    prompt->efName->selectAll();
    prompt->efWebName->setText(QStringLiteral("[Prop Value]"));
    prompt->ShowModalWithin(this);
    if (prompt->action == 1) {
        CSSengine::AddProperty(lbStyleNames->ListIndex(), prompt->efName->text(),
                               prompt->efWebName->text());
        reselectStyle();
    }
}

void wCSS::bDeleteProp_Action()
{
    CSSengine::DeleteProperty(lbStyleNames->ListIndex(), lbProperties->ListIndex());
    reselectStyle();
}

// --- Themes ---

void wCSS::LoadThemes()
{
    themes << CssThemes::BuiltInThemes();
}

void wCSS::ChangeTheme(int index)
{
    if (index < 0 || index >= themes.size() || !CssThemes::ApplyTheme(themes[index])) {
        stComment->setText(CssThemes::kWrongFormat);
        return;
    }
    cssMain = CSSengine::SaveStylesToString();
    reselectStyle();
    stComment->setText(CssThemes::kChanged);
}

void wCSS::puThemes_Change(int row)
{
    if (row < 1)
        return;
    ChangeTheme(row - 1);
    bApply->setEnabled(true);
}

// --- The buttons below ---

void wCSS::bReset_Action()
{
    MessageDialogRequest spec;
    spec.icon = MessageDialogRequest::Icon::Caution;
    spec.message = QStringLiteral("Are you sure you want to reset all the styles to their "
                                  "default values?");
    spec.actionCaption = QStringLiteral("Yes");
    spec.cancelCaption = QStringLiteral("Cancel");
    spec.parent = this;
    if (UIServices::Get().ShowMessageDialog(spec) != kButtonAction)
        return;
    CSSengine::LoadStylesFromText(WebTemplates::BuiltIn(WebTemplates::kStyleSheet));
    CSSengine::LoadListbox(lbStyleNames);
    lbStyleNames->SetListIndex(-1);
}

void wCSS::bPreview_Action()
{
    const QString page = WebPageBuilder::InlineStyleSheet(
        WebTemplates::BuiltIn(WebTemplates::kSamplePage), CSSengine::SaveStylesToString());
    WebPreview::ShowPage(*db, page, WebPreview::kCannotLaunch + QLatin1Char(' '), this);
}

void wCSS::SaveToFile()
{
    DatabaseGlobals::SetVariable(*db, WebTemplates::kStyleSheet, CSSengine::SaveStylesToString());
    wb->SetSaved(false);
}

void wCSS::bApply_Action()
{
    SaveToFile();
    bApply->setEnabled(false);
}

void wCSS::bSave_Action()
{
    SaveToFile();
    CloseMe = true;
    wb->SetSaved(false);
    hide();
}

void wCSS::bCancel_Action()
{
    CloseMe = true;
    hide();
}
