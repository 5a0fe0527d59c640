#pragma once

#include <QString>
#include <QVariant>

// One value of a record set row or of a record to insert: a name and a value that reads as text,
// integer, double or boolean in the manner of the database layer.
class DatabaseField {
public:
    DatabaseField() = default;
    DatabaseField(QString name, QVariant value) : name_(std::move(name)), value_(std::move(value)) {}

    QString Name() const { return name_; }
    QVariant Value() const { return value_; }
    bool IsNull() const { return value_.isNull(); }

    QString StringValue() const;
    qint64 IntegerValue() const;
    double DoubleValue() const;
    bool BooleanValue() const;

    void SetStringValue(const QString& v) { value_ = v; }
    void SetIntegerValue(qint64 v) { value_ = v; }
    void SetDoubleValue(double v) { value_ = v; }
    void SetBooleanValue(bool v) { value_ = qint64(v ? 1 : 0); }
    void SetValue(const QVariant& v) { value_ = v; }

private:
    QString name_;
    QVariant value_;
};
