// Records each dialog at the moment it is closed, with its captions: the
// caption pass builds its dialogs hidden and closes them at once, so this
// is where a test sees what the pass gave them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>

#include "platform/controls.h"

namespace testsupport {

class DialogCloses : public QObject {
 public:
  struct Closed {
    std::string window;  // the class, as "qm::Form2"
    // "" is the window caption; then each named button and label by its
    // name, and each list view's column n as "<name>.<n>".
    std::map<std::string, std::string> captions;
  };

  DialogCloses() { qApp->installEventFilter(this); }
  ~DialogCloses() override { qApp->removeEventFilter(this); }

  std::vector<std::string> Windows() const {
    std::vector<std::string> names;
    for (const Closed& c : closed) names.push_back(c.window);
    return names;
  }

  std::vector<Closed> closed;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Close) return false;
    const auto* dialog = qobject_cast<const QDialog*>(watched);
    if (!dialog) return false;
    Closed seen{dialog->metaObject()->className(), {{"", platform::Caption(*dialog)}}};
    for (const auto* button : dialog->findChildren<const QAbstractButton*>()) {
      if (!button->objectName().isEmpty()) seen.captions[button->objectName().toStdString()] = platform::Caption(*button);
    }
    for (const auto* label : dialog->findChildren<const QLabel*>()) {
      if (!label->objectName().isEmpty()) seen.captions[label->objectName().toStdString()] = platform::Caption(*label);
    }
    for (const auto* list : dialog->findChildren<const platform::ListView*>()) {
      for (int n = 0; n < list->columnCount(); ++n) {
        seen.captions[list->objectName().toStdString() + "." + std::to_string(n)] = list->ColumnHeader(n);
      }
    }
    closed.push_back(std::move(seen));
    return false;
  }
};

}  // namespace testsupport
