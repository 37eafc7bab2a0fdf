#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The answer-code dialog jelszo: shows a new question code at each opening
// and tests the answer the collector gave for it. An accepted answer reports
// the number of critical errors it allows.
class jelszo : public QDialog {
    Q_OBJECT
public:
    explicit jelszo(QWidget* parent);

    QString questionCode() const { return question_; }

    QLabel* duma;
    QLabel* azkod_mezo;
    QLineEdit* vkod_edit;
    QPushButton* okibtn;
    QPushButton* msebtn;

signals:
    void answerAccepted(int allowedCount);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void okibtn_Click();
    void refuse();

    QString question_;
};
