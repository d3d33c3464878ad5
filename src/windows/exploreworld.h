#pragma once
// The Explore the World window: links to outside learning resources.
// The main window shows it from the opening window; its Close Window button hides it.
#include <QMainWindow>
#include <memory>

class Ui_exploreWorld;

class exploreWorld : public QMainWindow
{
    Q_OBJECT

public:
    explicit exploreWorld(QWidget *parent = nullptr);
    ~exploreWorld() override;

    void centerScreen();

private:
    std::unique_ptr<Ui_exploreWorld> ui;
};
