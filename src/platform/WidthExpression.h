#pragma once

#include <QString>
#include <QVector>

// One column width expression, as every listbox, printed listbox and HTML table reads it:
// "120" points, "33.333%" of the table's width, "2*" a share of what the others leave ("*" or
// an empty text: one share), and any of them 0 ("0", "0%", "0*") a hidden column. Negative
// numbers and texts without a number count as 0.
class WidthExpression {
public:
    enum class Kind { Points, Percent, Share };

    WidthExpression() = default; // one share
    WidthExpression(Kind kind, double value) : kind_(kind), value_(value < 0 ? 0 : value) {}
    static WidthExpression Parse(const QString& text);

    Kind GetKind() const { return kind_; }
    double Value() const { return value_; }
    bool IsShare() const { return kind_ == Kind::Share; }
    bool Hidden() const { return value_ == 0; }

    // The width of a column that is not a share, across a table `total` wide, points scaled
    // by `pointScale`; 0 for a share.
    double FixedWidth(double total, double pointScale = 1) const;
    // The width of the column when each share is `perShare` wide.
    double Width(double total, double perShare, double pointScale = 1) const;

    // The text of the expression: "120", "33.333%", "2*" (one share "1*"), with at most
    // `decimals` decimals.
    QString ToText(int decimals = 4) const;

    // The exact widths of columns across a table `total` wide: the fixed columns first, the
    // shares dividing what they leave (nothing when they leave nothing).
    static QVector<double> Layout(const QVector<WidthExpression>& columns, double total,
                                  double pointScale = 1);
    // A number as width expressions write it: at most `decimals` decimals, trailing zeros and
    // the leading zero dropped, "." as the separator (0.5 gives ".5", 2.0 gives "2").
    static QString Number(double value, int decimals);

private:
    Kind kind_ = Kind::Share;
    double value_ = 1;
};
