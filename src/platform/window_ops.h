// Window-system services the windows need beyond their controls.
#pragma once

class QWidget;

namespace platform {

// Centres the window, frame included, on its screen; a window larger than
// the screen goes to negative coordinates so its middle stays the screen's.
void CenterForm(QWidget& window);


// The busy pointer over all the program's windows, or the default one.
void SetBusyPointer(bool busy);

}  // namespace platform
