#pragma once
// The Self-Explore window: how to explore letters and keys without playing.
// The main window shows it from the opening window and wires its Close Window button.
#include <QMainWindow>

class Ui_selfExplore;

class selfExplore : public QMainWindow
{
    Q_OBJECT

public:
    explicit selfExplore(QWidget *parent = nullptr);
    ~selfExplore() override;

    void centerScreen();

    Ui_selfExplore *ui = nullptr;
};
