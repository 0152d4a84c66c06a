#pragma once
// Qt's own Chinese translations, so that the standard dialogs and the message-box buttons of
// the layer speak the system's language.

// Installs qtbase_zh_CN once into the process's Qt application; false when the file is missing.
bool LoadQtTranslations();
