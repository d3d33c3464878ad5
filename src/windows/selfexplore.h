#pragma once
// The Self-Explore window: how to explore letters and keys without playing.
// The main window shows it from the opening window; its Close Window button hides it.
#include <QMainWindow>
#include <memory>

class Ui_selfExplore;

class selfExplore : public QMainWindow
{
    Q_OBJECT

public:
    explicit selfExplore(QWidget *parent = nullptr);
    ~selfExplore() override;

    void centerScreen();

private:
    std::unique_ptr<Ui_selfExplore> ui;
};
