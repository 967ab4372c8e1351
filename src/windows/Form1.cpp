/*
 * Shows the splash and hands over to the main window. The constructor lays out a fixed-size
 * frameless window with a background picture, two white labels and a single-shot timer. Form_Load
 * opens the log, sets the busy pointer, writes the version line and starts the timer. When the
 * timer fires, Timer1_Timer closes the splash, runs the editor's load and shows the editor only if
 * that load succeeded. The busy pointer set in Form_Load is released only there, so the two calls
 * must come in that order.
 */
#include "windows/Form1.h"

#include <string>

#include <QFont>
#include <QPalette>
#include <QPixmap>

#include "platform/controls.h"
#include "platform/program.h"
#include "platform/window_ops.h"
#include "core/helpers.h"
#include "core/log.h"
#include "windows/editor/frmEditor.h"

namespace qm {

namespace {

constexpr QSize kSplashSize(640, 512);
constexpr int kSplashMilliseconds = 2000;

QLabel* WhiteLabel(QWidget* parent, std::string_view caption, double points) {
  auto* label = new QLabel(parent);
  QFont font(QStringLiteral("Tahoma"));  // falls back to the system's sans serif
  font.setPointSizeF(points);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  label->setPalette(palette);
  // A translucent label background lets the picture show through around the text.
  label->setAttribute(Qt::WA_TranslucentBackground);
  label->setAutoFillBackground(false);
  platform::SetCaption(*label, caption);
  return label;
}

}  // namespace

Form1::Form1(AppState& app, frmEditor& editor, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), app_(app), editor_(editor) {
  setFixedSize(kSplashSize);
  // Without its picture the splash still shows on a dark ground.
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(0x15, 0x22, 0x3D));
  setPalette(palette);
  setAutoFillBackground(true);

  // Children made later are stacked above earlier siblings, so the picture is created before the
  // labels to stay behind them.
  Picture = new QLabel(this);
  Picture->setGeometry(QRect(QPoint(0, 0), kSplashSize));
  Picture->setPixmap(QPixmap(QString::fromStdString(platform::ProgramFile("splash.png"))));

  Label2 = WhiteLabel(this, platform::kAppTitle, 24);
  Label2->setGeometry(48, 356, 400, 56);
  Label1 = WhiteLabel(this, "", 14.25);
  Label1->setGeometry(48, 428, 400, 32);

  Timer1 = new QTimer(this);
  Timer1->setSingleShot(true);
  Timer1->setInterval(kSplashMilliseconds);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void Form1::Form_Load() {
  OpenLog(app_.files);
  platform::CenterForm(*this);
  platform::SetBusyPointer(true);
  const platform::Version& v = platform::kVersion;
  // Version 1.2.3 gives the line "Versione 1.2.3".
  const std::string version = "Versione " + std::to_string(v.Major) + "." +
                              std::to_string(v.Minor) + "." + std::to_string(v.Revision);
  platform::SetCaption(*Label1, version);
  Timer1->start();
}

void Form1::Timer1_Timer() {
  Timer1->stop();
  close();
  // A main window whose load ended the program is never shown.
  if (editor_.Form_Load()) editor_.show();
  // The pointer is released whether or not the editor loaded.
  platform::SetBusyPointer(false);
}

}  // namespace qm
