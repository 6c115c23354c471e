#pragma once
// Files in a sandbox made and read without the program under test: by host path, or by the
// exact bytes of a name below C: for names QFile cannot spell.

#include "Sandbox.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QString>

// Writes a file whose folder exists; false when it cannot be opened.
bool WriteHostFile(const QString& hostPath, const QByteArray& content);
// A file's bytes, or "<missing>".
QByteArray ReadHostFile(const QString& hostPath);

// Host path of a byte name below C:.
QByteArray HostC(const Sandbox& sb, const QByteArray& rel);
bool WriteRawFile(const Sandbox& sb, const QByteArray& rel, const QByteArray& content);
// Inline so that the sandbox library itself needs no gtest to link.
inline void MakeRawFile(const Sandbox& sb, const QByteArray& rel, const QByteArray& content)
{
    ASSERT_TRUE(WriteRawFile(sb, rel, content)) << rel.toStdString();
}
bool RawExists(const Sandbox& sb, const QByteArray& rel);
QByteArray RawRead(const Sandbox& sb, const QByteArray& rel);
// Entry names of a host folder by their bytes (Qt's listing drops names that are not
// valid UTF-8).
QList<QByteArray> RawNames(const QByteArray& folder);
