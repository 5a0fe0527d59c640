#pragma once

#include <QComboBox>
#include <QList>
#include <QStringList>

class RecordSet;

// The sub-report chooser of player and game reports: one entry per player or game, with the
// entry's ID and the link name of its web page kept beside it, position for position.
class DBpopupClass : public QComboBox {
    Q_OBJECT
public:
    explicit DBpopupClass(QWidget* parent = nullptr);

    QList<qint64> id; // the ID of the player or game of each entry
    QStringList link; // the link prefix followed by that ID, per entry

    // Replaces the entries by the record set's rows (ID, display text), first to last; no entry
    // is chosen afterwards and no change is raised by the refill.
    void PopulatePopup(RecordSet& rs, const QString& linkPrefix);
    // Removes every entry; the arrays keep what they hold.
    void DeleteAllRows();
    int ListIndex() const { return currentIndex(); }
    // Chooses an entry (-1 none); raises Change when the choice differs from the current one.
    void SetListIndex(int index);

signals:
    // The chosen entry changed, by the user or by code.
    void Change();
};
