#pragma once

#include <QTableWidget>

#include <vector>

// The result list of a pair editor's search: a heading row and three
// columns, whole rows selected. Grid row 0 is the heading; data rows count
// from 1, so Rows() is one more than the number of results.
class ResultGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit ResultGrid(QWidget* parent = nullptr);

    int Rows() const { return rowCount() + 1; }
    // The selected grid row (0 while nothing is selected).
    int Row() const;
    QString TextMatrix(int row, int col) const;

    // Replaces the rows; each row holds the three cell texts.
    void setResults(const QStringList& headings, const std::vector<QStringList>& rows);
    // Column widths in twips, as they were set.
    void setColWidthTwips(int col, int twips);
    int colWidthTwips(int col) const;
    int widthTwips() const;
    void setVerticalBar(bool on);

    // Selects one grid row as a whole row; the heading row selects nothing.
    void SelectResultsRow(int row);

signals:
    void DblClick();
    void enterPressed();
    void gotFocus();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void followFont();
    void showSelection(bool focused);
    std::vector<int> widths_ = std::vector<int>(3, 0);
};
