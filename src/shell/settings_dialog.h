#pragma once

#include "engine/child_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The settings dialog szinek: the six colours, the automatic check, the
// automatic backup and the print scale, applied for the current run.
class SettingsDialog : public ChildWindow {
    Q_OBJECT
public:
    SettingsDialog();

    QLabel* szin_hatter;
    QLabel* szin_osszeg;
    QLabel* szin_felirat;
    QLabel* szin_tiltott;
    QLabel* szin_irhato;
    QLabel* szin_kijelolt;
    QCheckBox* ell_lapbezar;
    QCheckBox* auto_masolat;
    QCheckBox* ell_old;
    QLineEdit* pzoom;
    QPushButton* beallit;
    QPushButton* megsem;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseColor(QLabel* rectangle);
    bool printScaleAccepted();
    bool buttonMayAct();
    void apply();

    bool refusedOnLeave_ = false;
};

// The colour a rectangle shows, &H00BBGGRR or a system colour.
int32_t rectangleColor(const QLabel* rectangle);
