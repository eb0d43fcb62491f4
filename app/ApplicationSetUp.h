#pragma once

namespace app {

// Names the program and its version, which --help and --version print. Can
// be called before any application object exists.
void NameApplication();

// Names the running application and loads what every window needs: the
// program's names and version, the title that information messages carry
// as their caption, the window icon and the forms' fonts. The title is not
// made the toolkit's display name, so window captions stay as each window
// sets them. Call once, after the QApplication exists; it names the
// program too (NameApplication).
void SetUpApplication();

}  // namespace app
