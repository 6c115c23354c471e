#pragma once
// A throw-away drive table for tests: C: and D: are fresh folders under a temporary one,
// with helpers that work on raw host bytes so the test never trusts the code under test
// to create its fixtures.

#include "platform/Fs.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class Sandbox : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        root_ = QFile::encodeName(dir_.path());
        ASSERT_EQ(::mkdir(c().constData(), 0755), 0);
        ASSERT_EQ(::mkdir(d().constData(), 0755), 0);
        platform::fs::setDriveTable(QStringLiteral("C=%1;D=%2")
                                        .arg(QString::fromUtf8(c()), QString::fromUtf8(d())));
    }
    void TearDown() override
    {
        platform::fs::loadDriveTable();
        removeTree(root_);
    }

    QByteArray c() const { return root_ + "/c"; }
    QByteArray d() const { return root_ + "/d"; }

    static void writeFile(const QByteArray& host, const QByteArray& content = "x")
    {
        const int fd = ::open(host.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0) << host.constData();
        ASSERT_EQ(::write(fd, content.constData(), content.size()), content.size());
        ::close(fd);
    }
    static QByteArray readFile(const QByteArray& host)
    {
        const int fd = ::open(host.constData(), O_RDONLY);
        if (fd < 0) return "<missing>";
        QByteArray out;
        char buf[4096];
        for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) out.append(buf, n);
        ::close(fd);
        return out;
    }
    // Raw removal: names that are not UTF-8 defeat QTemporaryDir's own clean-up.
    static void removeTree(const QByteArray& host)
    {
        struct stat st;
        if (::lstat(host.constData(), &st) != 0) return;
        if (S_ISDIR(st.st_mode)) {
            ::chmod(host.constData(), 0755);
            if (DIR* d = ::opendir(host.constData())) {
                while (dirent* e = ::readdir(d)) {
                    const QByteArray n(e->d_name);
                    if (n != "." && n != "..") removeTree(host + "/" + n);
                }
                ::closedir(d);
            }
            ::rmdir(host.constData());
        } else {
            ::unlink(host.constData());
        }
    }
    static bool hostExists(const QByteArray& host)
    {
        struct stat st;
        return ::lstat(host.constData(), &st) == 0;
    }
    static void makeDir(const QByteArray& host) { ASSERT_EQ(::mkdir(host.constData(), 0755), 0); }

    QTemporaryDir dir_;
    QByteArray root_;
};
