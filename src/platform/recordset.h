#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

// A static snapshot of a query's result: every row is read when it opens, so
// statements may run while it is open. Navigation follows the usual cursor
// model: BOF before the first row, EOF after the last.
class Recordset {
public:
    Recordset() = default;

    bool isOpen() const { return open_; }
    void close();

    int fieldCount() const { return static_cast<int>(names_.size()); }
    QString fieldName(int field) const { return names_.value(field); }
    int fieldIndex(const QString& name) const; // case-insensitive; -1 when absent
    // The column's declared type in the schema ("VARCHAR(20)", "REAL", …); empty for expressions.
    QString declaredType(int field) const { return declaredTypes_.value(field); }

    // Values of the current row; a Null field is a null QVariant.
    QVariant value(int field) const;
    QVariant value(const QString& field) const;
    QVariant operator[](const QString& field) const { return value(field); }

    bool eof() const { return !open_ || position_ >= recordCount(); }
    bool bof() const { return !open_ || position_ < 0 || recordCount() == 0; }
    void moveFirst() { position_ = 0; }
    void moveLast() { position_ = recordCount() - 1; }
    void moveNext();
    void movePrevious();

    int recordCount() const { return static_cast<int>(rows_.size()); }
    // 1-based position of the current row; 0 at BOF or EOF.
    int absolutePosition() const;
    void setAbsolutePosition(int position);

    // Searches from the current row forward for the first row whose field
    // equals value (texts compared case-insensitively); leaves EOF when none.
    bool find(const QString& field, const QVariant& value);

    const std::vector<QVariantList>& rows() const { return rows_; }

private:
    friend class RecordsetBuilder;
    bool open_ = false;
    QStringList names_;
    QStringList declaredTypes_;
    std::vector<QVariantList> rows_;
    int position_ = 0;
};

class RecordsetBuilder {
public:
    static Recordset make(QStringList names, QStringList declaredTypes, std::vector<QVariantList> rows);
};
