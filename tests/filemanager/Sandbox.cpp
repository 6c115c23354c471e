/*
 * Builds small C and D drives from host folders under dir and points the drive table, current
 * folder and settings store at them. These settings belong to the whole process, so the most
 * recently built Sandbox decides where classic paths lead. The free functions read stored settings
 * back and put a VnState into a known condition without a window.
 */
#include "Sandbox.h"
#include "SandboxFiles.h"

#include "CRegSettings.h"
#include "RegistryStore.h"
#include "core/PanelRecord.h"
#include "platform/Fs.h"

#include <QDir>
#include <QFile>

Sandbox::Sandbox()
{
    QDir(dir.path()).mkpath("c/PROG");
    QDir(dir.path()).mkpath("d");
    makeFile("PROG/vn");
    platform::fs::setDriveTable(QString("C=%1/c;D=%1/d").arg(dir.path()));
    platform::fs::setCurrentFolder("C:\\");
    qputenv("VANDOR_REGISTRY", QFile::encodeName(dir.filePath("registry.sqlite3")));
    // Closed after the variable changes, so that a store left open by an earlier test is not used
    // on.
    registry::closeStore();
}

Sandbox::~Sandbox()
{
    // Runs before the members are destroyed, so the store is closed while dir still exists.
    registry::closeStore();
}

QString Sandbox::host(const QString& relative) const
{
    return dir.path() + "/c/" + relative;
}

void Sandbox::makeFile(const QString& relative, const QByteArray& content)
{
    WriteHostFile(host(relative), content);
}

void Sandbox::makeFolder(const QString& relative)
{
    QDir().mkpath(host(relative));
}

VnState Sandbox::state() const
{
    VnState st;
    st.OwnFolder = "C:\\PROG\\";
    st.WindowsFolder = "C:\\WINDOWS\\";
    st.InstalledFonts = {"DejaVu Sans", "Liberation Sans"};
    return st;
}

void Sandbox::reopenStore() const
{
    registry::closeStore();
}

QString StoredSetting(const QString& section, const QString& name)
{
    // Closing first makes the value come from the file; "<missing>" tells an absent setting from
    // an empty one.
    registry::closeStore();
    CRegSettings reg;
    reg.Key = "Software\\Vandor";
    return reg.GetSetting(section, name, "<missing>");
}

void ListAllByName(VnState& st, bool showHidden)
{
    st.S.Pattern = "*.*";
    st.S.Sort.setText("Name");
    st.S.ReverseSort = false;
    st.S.ShowHiddenFiles = showHidden;
}

void PlainGrid(VnState& st)
{
    st.FileColour = 0x000000;
    st.SelectedColour = 0x0000FF;
    st.EntryHeight = 13;
    st.RowsPerColumn = 20;
}

// The count includes "..", so 3 gives "..", "e1" and "e2". Sizes takes its length from Names and
// must be filled after it.
void ModelEntries(VnState& st, int p, int entries)
{
    PanelRecord& r = st.Panel[std::size_t(p)].Record;
    r.Names = {".."};
    for (int i = 1; i < entries; ++i)
        r.Names.push_back(QString("e%1").arg(i));
    st.Panel[std::size_t(p)].clearSelection();
    r.Sizes.assign(r.Names.size(), -1);
    r.LastFolderIndex = 0;
}
