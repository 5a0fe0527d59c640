#include "panels/reports/DBpopupClass.h"

#include "platform/RecordSet.h"

#include <QSignalBlocker>

DBpopupClass::DBpopupClass(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, [this] { emit Change(); });
}

void DBpopupClass::PopulatePopup(RecordSet& rs, const QString& linkPrefix)
{
    const QSignalBlocker quiet(this);
    clear();
    id.clear();
    link.clear();
    for (; !rs.AtEnd(); rs.MoveNext()) {
        addItem(rs.IdxField(2).StringValue());
        id.append(rs.IdxField(1).IntegerValue());
        link.append(linkPrefix + rs.IdxField(1).StringValue());
    }
    setCurrentIndex(-1);
}

void DBpopupClass::DeleteAllRows()
{
    const QSignalBlocker quiet(this);
    clear();
}

void DBpopupClass::SetListIndex(int index)
{
    setCurrentIndex(index < count() ? index : -1);
}
