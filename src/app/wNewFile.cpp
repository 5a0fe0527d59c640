#include "app/wNewFile.h"

#include "platform/ResourceFiles.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {

struct SportRow {
    const char* number;
    const char* name;
    const char* picture;
};
// In alphabetical order of their names; the number, not the row, is the answer.
const SportRow kRows[] = {{"1", "Baseball", "baseball_20x20.png"},
                          {"2", "Basketball", "basketball_20x20.png"},
                          {"4", "Football", "football_20x20.png"},
                          {"3", "Soccer", "soccerball_20x20.png"},
                          {"5", "Volleyball", "volleyball_20x20.png"}};

} // namespace

wNewFile::wNewFile(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("wNewFile"));
    setWindowTitle(QStringLiteral("New File"));
    // No close, minimise or maximise button: the dialog ends through its buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(324, 300);
    setModal(true);

    StaticText1 = new QLabel(QStringLiteral("Select a template for a new file:"), this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setGeometry(17, 14, 263, 20);

    lb = new QTableWidget(0, 3, this);
    lb->setObjectName(QStringLiteral("lb"));
    lb->setGeometry(20, 46, 284, 202);
    lb->horizontalHeader()->hide();
    lb->verticalHeader()->hide();
    lb->verticalHeader()->setDefaultSectionSize(25);
    lb->setShowGrid(false);
    lb->setSelectionBehavior(QAbstractItemView::SelectRows);
    lb->setSelectionMode(QAbstractItemView::SingleSelection);
    lb->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lb->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lb->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lb->setIconSize(QSize(20, 20));
    lb->setColumnWidth(0, 25);
    lb->setColumnHidden(1, true);
    lb->horizontalHeader()->setStretchLastSection(true);
    lb->setRowCount(int(std::size(kRows)));
    for (int r = 0; r < int(std::size(kRows)); ++r) {
        auto* picture = new QTableWidgetItem;
        picture->setIcon(QIcon(ResourceFiles::Picture(QString::fromLatin1(kRows[r].picture))));
        lb->setItem(r, 0, picture);
        lb->setItem(r, 1, new QTableWidgetItem(QString::fromLatin1(kRows[r].number)));
        lb->setItem(r, 2, new QTableWidgetItem(QString::fromLatin1(kRows[r].name)));
    }

    bCancel1 = new QPushButton(QStringLiteral("Open..."), this);
    bCancel1->setObjectName(QStringLiteral("bCancel1"));
    bCancel1->setGeometry(20, 260, 80, 20);
    bCancel1->setAutoDefault(false);
    bCancel = new QPushButton(QStringLiteral("Cancel"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    bCancel->setGeometry(132, 260, 80, 20);
    bCancel->setAutoDefault(false);
    bOK = new QPushButton(QStringLiteral("Create"), this);
    bOK->setObjectName(QStringLiteral("bOK"));
    bOK->setGeometry(224, 260, 80, 20);
    bOK->setDefault(true);

    setTabOrder(lb, bOK);
    setTabOrder(bOK, bCancel);
    setTabOrder(bCancel, bCancel1);

    connect(lb, &QTableWidget::itemSelectionChanged, this, &wNewFile::lb_Change);
    connect(lb, &QTableWidget::cellDoubleClicked, this, [this] {
        if (!lb->selectedItems().isEmpty())
            bOK->click();
    });
    connect(bOK, &QPushButton::clicked, this, &wNewFile::bOK_Action);
    connect(bCancel, &QPushButton::clicked, this, [this] {
        SportSelection = -1;
        hide();
        done(QDialog::Rejected);
    });
    connect(bCancel1, &QPushButton::clicked, this, [this] {
        SportSelection = 0;
        hide();
        done(QDialog::Accepted);
    });

    lb->selectRow(0);
    lb_Change();
    lb->setFocus();
}

void wNewFile::lb_Change()
{
    bOK->setEnabled(!lb->selectedItems().isEmpty());
}

void wNewFile::bOK_Action()
{
    const QList<QTableWidgetItem*> sel = lb->selectedItems();
    if (sel.isEmpty())
        return;
    const QTableWidgetItem* number = lb->item(sel.first()->row(), 1);
    SportSelection = number ? int(number->text().toDouble()) : 0;
    hide();
    done(QDialog::Accepted);
}

void wNewFile::keyPressEvent(QKeyEvent* event)
{
    // Return is the Create button only while it is enabled; Escape is Cancel.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (bOK->isEnabled())
            bOK->click();
        event->accept();
        return;
    case Qt::Key_Escape:
        bCancel->click();
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}
