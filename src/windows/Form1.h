// The start-up splash: a borderless picture with the program's name and
// version. Two seconds after it loads it gives way to the main window.
#pragma once

#include <QLabel>
#include <QTimer>
#include <QWidget>

#include "windows/app_state.h"

namespace qm {

class frmEditor;

class Form1 : public QWidget {
  Q_OBJECT
 public:
  Form1(AppState& app, frmEditor& editor, QWidget* parent = nullptr);

  // Opens the log, centres the splash, shows the busy pointer, fills the
  // version line and starts the timer.
  void Form_Load();
  // Closes the splash and shows the main window once it has loaded.
  void Timer1_Timer();

  QLabel* Picture = nullptr;  // the background
  QLabel* Label2 = nullptr;   // the program's name
  QLabel* Label1 = nullptr;   // the version line
  QTimer* Timer1 = nullptr;

 private:
  AppState& app_;
  frmEditor& editor_;
};

}  // namespace qm
