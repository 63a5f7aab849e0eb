#pragma once

#include <QtWidgets/QMainWindow>

namespace vantrel {

// The program's main window.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
};

} // namespace vantrel
