#pragma once
// A folder of the tutor's own in the system's temporary folder, removed with what it
// holds however the tutor ends: when this is destroyed, and at exit() where the process
// ends without the destructors of what lives on the stack. Qt's X platform ends the
// process so when its display goes away (the X server ended, the session closed).
#include <QString>
#include <QTemporaryDir>

namespace kv
{

class TempFolder
{
public:
    // Made as QTemporaryDir makes it: <temporary folder>/<application name>-XXXXXX.
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

} // namespace kv
