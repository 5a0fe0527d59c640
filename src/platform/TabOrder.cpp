#include "platform/TabOrder.h"

#include <QWidget>

namespace TabOrder {

void Set(const QList<QWidget*>& controls)
{
    for (qsizetype i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls[i - 1], controls[i]);
}

} // namespace TabOrder
