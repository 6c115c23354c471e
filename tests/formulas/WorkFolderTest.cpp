// Where the window keeps its files: the program's folder while it may be written, else
// the user's data folder, named by XDG_DATA_HOME or under the home folder.
#include "WorkFolder.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

using namespace formulon;

namespace {

// Sets an environment variable for the scope; unsets it for a null value.
class EnvValue {
public:
    EnvValue(const char* name, const char* value) : Name(name), Had(qEnvironmentVariableIsSet(name))
    {
        Old = qgetenv(name);
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~EnvValue()
    {
        if (Had)
            qputenv(Name, Old);
        else
            qunsetenv(Name);
    }

private:
    const char* Name;
    bool Had;
    QByteArray Old;
};

TEST(WorkFolder, ProgramFolderWhileWritableElseTheDataFolder)
{
    QTemporaryDir home, data;
    const EnvValue homeVar("HOME", QFile::encodeName(home.path()).constData());
    const QString program = home.filePath("bin");
    ASSERT_TRUE(QDir().mkpath(program));

    const QByteArray dataBytes = QFile::encodeName(data.path());
    const struct {
        const char* Xdg;  // null: unset
        QString Expected;
    } rows[] = {
        {nullptr, home.path() + "/.local/share/formulon"},
        {"", home.path() + "/.local/share/formulon"},
        {"relative/share", home.path() + "/.local/share/formulon"},
        {dataBytes.constData(), data.path() + "/formulon"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Xdg ? row.Xdg : "(unset)");
        const EnvValue xdg("XDG_DATA_HOME", row.Xdg);
        EXPECT_EQ(DataFolder(), row.Expected);
        EXPECT_EQ(WorkFolder(program), program);
        // A folder the program may not write: a missing one here, a read-only one where
        // the permissions bind (not for root).
        EXPECT_EQ(WorkFolder(home.filePath("missing")), row.Expected);
        EXPECT_TRUE(QFileInfo(row.Expected).isDir());
    }
    ASSERT_EQ(chmod(QFile::encodeName(program).constData(), 0555), 0);
    if (access(QFile::encodeName(program).constData(), W_OK) != 0) {
        EXPECT_EQ(WorkFolder(program), home.path() + "/.local/share/formulon");
    }
    chmod(QFile::encodeName(program).constData(), 0755);
}

} // namespace
