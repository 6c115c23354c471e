// Hostile pictures: declared sizes far beyond their bytes, metafiles and drawings of very
// many records, a compressed drawing that expands without end. Each is decoded in a child
// process, which ends with a picture or a message within the memory bound; and names that
// are not regular files (a FIFO, a device) give their message without blocking.
#include "PictureFixtures.h"

#include "platform/picture/Picture.h"

#include <QByteArray>
#include <QImageWriter>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <zlib.h>

namespace {

// Peak resident memory any picture file may cost the process decoding it, Qt included.
constexpr long kPeakKiB = 600 * 1024;

void writeFile(const QByteArray& path, const QByteArray& bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << path.constData();
    ASSERT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
    ::close(fd);
}

// A small real JPEG whose frame header then claims width x height, after `padding`
// comment segments of 64 KB each.
QByteArray jpegClaiming(int width, int height, bool progressive, int padding = 0)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setProgressiveScanWrite(progressive);
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    writer.write(image);
    const int sof = int(out.indexOf(progressive ? "\xFF\xC2" : "\xFF\xC0"));
    if (sof < 0)
        return {};
    out[sof + 5] = char(height >> 8);
    out[sof + 6] = char(height & 0xFF);
    out[sof + 7] = char(width >> 8);
    out[sof + 8] = char(width & 0xFF);
    QByteArray comments;
    for (int i = 0; i < padding; ++i)
        comments += QByteArray("\xFF\xFE\xFF\xFF", 4) + QByteArray(0xFFFF - 2, 'c');
    return out.left(2) + comments + out.mid(2);
}

// A GIF with a 1 x 1 screen whose only frame claims 65535 x 65535 pixels.
QByteArray gifWithHugeFrame()
{
    QByteArray b = fixtures::gif();
    const int at = int(b.indexOf(','));
    b[at + 5] = b[at + 6] = b[at + 7] = b[at + 8] = char(0xFF);
    return b;
}

// An SVG of n small rectangles.
QByteArray svgOf(int n)
{
    QByteArray s("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">");
    for (int i = 0; i < n; ++i)
        s += "<rect x=\"1\" y=\"1\" width=\"5\" height=\"5\"/>";
    return s + "</svg>";
}

// A gzip-compressed SVG whose comment expands to `expanded` bytes of blanks.
QByteArray svgBomb(qint64 expanded)
{
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    QByteArray out(1 << 20, '\0');
    qsizetype used = 0;
    const auto feed = [&](const QByteArray& in, int flush) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
        z.avail_in = uInt(in.size());
        do {
            if (out.size() - used < 65536)
                out.resize(out.size() * 2);
            z.next_out = reinterpret_cast<Bytef*>(out.data() + used);
            z.avail_out = uInt(out.size() - used);
            deflate(&z, flush);
            used = out.size() - qsizetype(z.avail_out);
        } while (z.avail_in > 0 || (flush == Z_FINISH && z.avail_out == 0));
    };
    feed("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><!--", Z_NO_FLUSH);
    const QByteArray blanks(1 << 20, ' ');
    for (qint64 n = 0; n < expanded; n += blanks.size())
        feed(blanks, Z_NO_FLUSH);
    feed("--></svg>", Z_FINISH);
    deflateEnd(&z);
    out.resize(used);
    return out;
}

struct ProbeResult {
    bool ended = false;
    QString output;
    long peakKiB = 0;
};

// Runs the probe on path in a child with a deadline; a child past it is killed.
ProbeResult probe(const QByteArray& path, int maxWidth)
{
    ProbeResult r;
    int out[2];
    if (::pipe(out) != 0)
        return r;
    const QByteArray width = QByteArray::number(maxWidth);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        // A fuse for a decoder without bounds: its allocations fail instead of the machine's
        // memory running out. Well above the bound, so a breach still shows in the peak.
        const rlimit as{rlim_t(3) << 30, rlim_t(3) << 30};
        ::setrlimit(RLIMIT_AS, &as);
        ::execl(PICTURE_PROBE, PICTURE_PROBE, path.constData(), width.constData(), nullptr);
        ::_exit(127);
    }
    ::close(out[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    QByteArray text;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd p{out[0], POLLIN, 0};
        if (::poll(&p, 1, int(left.count())) <= 0)
            continue;
        char buf[512];
        const ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n <= 0) {
            r.ended = true;
            break;
        }
        text.append(buf, n);
    }
    ::close(out[0]);
    if (!r.ended)
        ::kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    r.ended = r.ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    r.output = QString::fromUtf8(text).trimmed();
    r.peakKiB = usage.ru_maxrss;
    return r;
}

TEST(PictureBounds, HostilePicturesEndWithAPictureOrAMessageWithinTheMemoryBound)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* expect;   // start of the probe's answer, or of one of several (a|b)
        int maxWidth = 0;
    };
    const Case cases[] = {
        // A progressive JPEG keeps all its coefficients: 6 bytes a pixel whatever the scale.
        {"claims20000.jpg", jpegClaiming(20000, 20000, true), "message the picture is too large"},
        {"claims30000.jpg", jpegClaiming(30000, 30000, true), "message the picture is too large"},
        {"claims65500.jpg", jpegClaiming(65500, 65500, true), "message the picture is too large"},
        {"preview30000.jpg", jpegClaiming(30000, 30000, true), "message the picture is too large", 100},
        {"padded30000.jpg", jpegClaiming(30000, 30000, true, 8), "message the picture is too large"},
        // A baseline one decodes a strip at a time, at an eighth of its size at the least.
        {"baseline30000.jpg", jpegClaiming(30000, 30000, false), "picture 7500 7500"},
        {"baseline30001.jpg", jpegClaiming(30001, 29999, false), "picture 3750 3749"},
        {"baseline65500.jpg", jpegClaiming(65500, 65500, false), "message the picture is too large"},
        {"frame.gif", gifWithHugeFrame(), "message the picture is too large"},
        {"records.emf", fixtures::emf(400, 300, 300000), "message the metafile has too many records"},
        {"records.wmf", fixtures::wmf(400, 300, 300000), "message the metafile has too many records"},
        {"elements.svg", svgOf(300000), "message the drawing has too many elements"},
        {"bomb.ico", svgBomb(400ll << 20), "message the compressed drawing is damaged or expands"},
        // Below the bounds the same kinds still show.
        {"fine.jpg", jpegClaiming(64, 64, true, 2), "picture 64 64"},
        {"fine.emf", fixtures::emf(400, 300, 1000), "picture 399 299"},
        // Near the record bound it still shows, unless a slow machine runs out of time.
        {"atbound.emf", fixtures::emf(400, 300, 99000), "picture 399 299|message the drawing takes too long"},
        {"many.wmf", fixtures::wmf(400, 300, 2000), "picture 400 300"},
        // Large shapes, each drawn over millions of pixels: given up after a few seconds.
        {"slow.wmf", fixtures::wmf(4000, 3000, 20000), "message the drawing takes too long to draw"},
        {"slow.emf", fixtures::emf(4000, 3000, 90000), "message the drawing takes too long to draw"},
        {"atbound.svg", svgOf(99000), "picture 100 100"},
        {"fine.wmf", fixtures::wmf(400, 300, 1000), "picture 400 300"},
        {"fine.ico", svgBomb(1 << 20), "picture 10 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.isEmpty());
        const QByteArray path = QFile::encodeName(dir.filePath(c.name));
        writeFile(path, c.bytes);
        const ProbeResult r = probe(path, c.maxWidth);
        std::printf("%-18s %6ld MB  %s\n", c.name, r.peakKiB / 1024, r.output.toUtf8().constData());
        EXPECT_TRUE(r.ended) << "the decode did not end: " << r.output.toStdString();
        const QStringList expected = QString::fromLatin1(c.expect).split('|');
        EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [&](const QString& e) { return r.output.startsWith(e); }))
            << r.output.toStdString();
        EXPECT_LE(r.peakKiB, kPeakKiB) << r.output.toStdString();
        ::unlink(path.constData());
    }
}

// Runs f on a thread of its own; false when it has not returned within the deadline (the
// thread is then left behind, blocked, and the process still exits).
template <typename F>
bool returnsInTime(F f, std::chrono::seconds deadline)
{
    struct Flag {
        std::mutex m;
        std::condition_variable cv;
        bool done = false;
    };
    auto flag = std::make_shared<Flag>();
    std::thread([flag, f] {
        f();
        std::lock_guard lock(flag->m);
        flag->done = true;
        flag->cv.notify_all();
    }).detach();
    std::unique_lock lock(flag->m);
    return flag->cv.wait_for(lock, deadline, [&] { return flag->done; });
}

TEST(PictureBounds, NamesThatAreNotRegularFilesAreNeverRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::vector<QByteArray> paths;
    const QByteArray fifo = QFile::encodeName(dir.filePath("fifo.bmp"));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0644), 0);
    paths.push_back(fifo);
    const QByteArray zero = QFile::encodeName(dir.filePath("zero.jpg"));
    ASSERT_EQ(::symlink("/dev/zero", zero.constData()), 0);
    paths.push_back(zero);
    const QByteArray device = QFile::encodeName(dir.filePath("device.gif"));
    if (::mknod(device.constData(), S_IFCHR | 0644, makedev(1, 5)) == 0)
        paths.push_back(device);
    else
        std::printf("no character device of our own (not root): the link to /dev/zero stands for it\n");
    paths.push_back(QFile::encodeName(dir.path()));
    for (const QByteArray& path : paths) {
        SCOPED_TRACE(path.constData());
        auto d = std::make_shared<platform::picture::Decoded>();
        ASSERT_TRUE(returnsInTime([d, path] { *d = platform::picture::load(path, 100); }, std::chrono::seconds(20)))
            << "the decode blocked";
        EXPECT_TRUE(d->image.isNull());
        EXPECT_TRUE(d->notRegular);
    }
}

} // namespace
