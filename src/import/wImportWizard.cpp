#include "import/wImportWizard.h"

#include "import/DelimitedTextImport.h"
#include "import/OldTeamReader.h"
#include "import/TeamFileReader.h"
#include "import/VQCrypt.h"
#include "import/ccImport.h"
#include "platform/Listbox.h"
#include "platform/LockedEdges.h"
#include "platform/UIServices.h"
#include "window/MainWindowServices.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

wImportWizard::wImportWizard(MainWindowServices& window, bool eraseContents)
    : QDialog(window.Window()), w(&window), db(&window.TeamDatabase()),
      EraseFileContents(eraseContents)
{
    setObjectName(QStringLiteral("wImportWizard"));
    setWindowTitle(QStringLiteral("Import Wizard"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(588, 463);

    stTitle = new QLabel(QStringLiteral("Title"), this);
    stTitle->setObjectName(QStringLiteral("stTitle"));
    QFont bold = stTitle->font();
    bold.setBold(true);
    stTitle->setFont(bold);
    stTitle->setGeometry(20, 4, 548, 20);

    ppPage = new QStackedWidget(this);
    ppPage->setObjectName(QStringLiteral("ppPage"));
    ppPage->setGeometry(0, 22, 588, 398);
    auto* hidden = new QWidget(ppPage);
    ppPage->addWidget(hidden);
    lbGames = new Listbox(hidden);
    lbGames->setObjectName(QStringLiteral("lbGames"));
    lbGames->SetHasHeading(true);
    lbGames->setGeometry(20, 36, 548, 365);

    auto page = [this](const char* name) {
        auto* holder = new QWidget(ppPage);
        ppPage->addWidget(holder);
        auto* p = new ccImport(holder);
        p->setObjectName(QLatin1String(name));
        p->wizardPage = true;
        // The page follows its new size before it switches to the compact layout.
        p->resize(588, 378);
        LockedEdges::Apply(p);
        p->SetPositions();
        return p;
    };
    cclImpPlayers = page("cclImpPlayers");
    cclImpGames = page("cclImpGames");
    cclImpStats = page("cclImpStats");

    auto button = [this](const char* name, const QString& caption, int left) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        b->setGeometry(left, 422, 80, 22);
        return b;
    };
    bClose = button("bClose", QStringLiteral("Close"), 20);
    bPrev = button("bPrev", QStringLiteral("Prev"), 396);
    bNext = button("bNext", QStringLiteral("Next"), 488);
    connect(bClose, &QPushButton::clicked, this, &wImportWizard::bClose_Action);
    connect(bPrev, &QPushButton::clicked, this, &wImportWizard::bPrev_Action);
    connect(bNext, &QPushButton::clicked, this, &wImportWizard::bNext_Action);
    connect(ppPage, &QStackedWidget::currentChanged, this, [this] { ppPage_Change(); });

    for (ccImport* p : Pages())
        p->Initialize(window);
    ppPage->setCurrentIndex(1);
    show();
}

wImportWizard::~wImportWizard() = default;

QList<ccImport*> wImportWizard::Pages() const
{
    return {cclImpPlayers, cclImpGames, cclImpStats};
}

// --- Filling ---

bool wImportWizard::Fill(const WizardTexts::ReadResult& read)
{
    for (const QString& notice : read.notices)
        UIServices::Get().MsgBox(notice, this);
    if (read.status == WizardTexts::ReadResult::Status::Failed)
        UIServices::Get().MsgBox(read.message, this);
    if (read.status != WizardTexts::ReadResult::Status::Read)
        return false;
    source = QStringList{read.texts.players, read.texts.games, read.texts.stats};
    // The players and games pages may map the texts' ID; the statistics rows get new ones.
    cclImpPlayers->OpenFromData(source[0], 0, true, 1);
    cclImpGames->OpenFromData(source[1], 1, true, 1);
    cclImpStats->OpenFromData(source[2], 2, false, 1);
    return true;
}

bool wImportWizard::ImportFileData(const QString& file)
{
    return Fill(OldTeamReader::ReadFile(file, *lbGames, *db, EraseFileContents,
                                        VQCrypt::PreferredKeyMaterial()));
}

bool wImportWizard::Import3File(const QString& file)
{
    return Fill(TeamFileReader::ReadFile(file, *db, EraseFileContents));
}

// --- Pages and buttons ---

void wImportWizard::ppPage_Change()
{
    const int page = ppPage->currentIndex();
    bNext->setText(page + 1 == ppPage->count() ? QStringLiteral("Import") : QStringLiteral("Next"));
    bPrev->setEnabled(page != 1);
    if (page == 1)
        stTitle->setText(QStringLiteral("Player Data"));
    else if (page == 2)
        stTitle->setText(QStringLiteral("Game Data"));
    else if (page == 3)
        stTitle->setText(QStringLiteral("Statistics Data"));
}

void wImportWizard::bNext_Action()
{
    if (bNext->text() == QLatin1String("Import") && !Import())
        return;
    const int page = ppPage->currentIndex();
    if (page < ppPage->count() - 1)
        ppPage->setCurrentIndex(page + 1);
}

void wImportWizard::bPrev_Action()
{
    const int page = ppPage->currentIndex();
    if (page > 0)
        ppPage->setCurrentIndex(page - 1);
}

void wImportWizard::bClose_Action()
{
    close();
}

bool wImportWizard::Import()
{
    QList<WizardTexts::Page> pages;
    qint64 steps = 0;
    const QList<ccImport*> imports = Pages();
    for (int i = 0; i < imports.size(); ++i) {
        pages << WizardTexts::Page{imports[i]->TableName(), imports[i]->Targets(), source[i]};
        steps += std::max<qint64>(0, source[i].count(QChar(13)));
    }

    WizardTexts::ImportOutcome outcome;
    {
        auto progress =
            UIServices::Get().BeginProgress(QStringLiteral("Importing..."), steps, this);
        qint64 before = 0;
        int lastPage = 0;
        qint64 lastCount = 0;
        QElapsedTimer sinceUpdate;
        sinceUpdate.start();
        outcome = WizardTexts::Import(*db, EraseFileContents, pages, [&](int page, int count) {
            if (page != lastPage) {
                before += lastCount;
                lastPage = page;
            }
            lastCount = count;
            if (sinceUpdate.elapsed() >= 50) {
                progress->Update(before + count);
                sinceUpdate.restart();
            }
        });
        progress->End();
    }
    if (!outcome.ok) {
        // Nothing of the erase or of any page stays; the wizard stays open for another try.
        UIServices::Get().MsgBox(outcome.message, this);
        return false;
    }
    for (ccImport* p : imports)
        p->UpdateImportedTable(p->TableName());
    w->SetSaved(false);
    close();
    if (outcome.replacedCount > 0) {
        // Every record arrived; these values are the ones it did not bring as they stood.
        const qint64 n = outcome.replacedCount;
        UIServices::Get().MsgBox(
            DelimitedTextImport::ListMessage(
                n == 1 ? QStringLiteral("The import is done. 1 value did not fit its column and "
                                        "was imported as the column's empty value:")
                       : QStringLiteral("The import is done. %1 values did not fit their columns "
                                        "and were imported as the columns' empty values:")
                             .arg(n),
                outcome.replaced),
            w->Window());
    }
    return true;
}
