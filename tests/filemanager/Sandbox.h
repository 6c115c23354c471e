#pragma once
// A sandbox for file-manager tests: drive C: in a temporary folder, a fresh store, and a
// program folder that holds a "vn" so that the installation counts as in place.

#include "core/VnState.h"

#include <QString>
#include <QTemporaryDir>

class Sandbox {
public:
    Sandbox();
    ~Sandbox();
    // Host path of a classic path below C:.
    QString host(const QString& relative) const;
    void makeFile(const QString& relative, const QByteArray& content = "x");
    void makeFolder(const QString& relative);
    // A fresh state whose program folder is C:\PROG\ (holding "vn").
    VnState state() const;
    void reopenStore() const;

    QTemporaryDir dir;
};

// A value under Software\Vandor\<section> as the store holds it now (read afresh),
// "<missing>" when there is none.
QString StoredSetting(const QString& section, const QString& name);

// Panels listing every entry ("*.*") by name, ascending; hidden ones only when asked.
void ListAllByName(VnState& st, bool showHidden);
// Panel p's record: ".." and then e1 .. e(entries - 1), in the file colour, sizes unknown,
// ".." the last folder. Nothing is drawn.
void ModelEntries(VnState& st, int p, int entries);
// Entries in black, selections in red, 20 rows of 13 pixels: the grid the panel tests count on.
void PlainGrid(VnState& st);
