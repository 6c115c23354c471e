// Draws the suite's own pictures and sounds at build time: the launcher's splash picture
// and start sound, the menu sounds of vn, and one icon per program (an SVG and PNGs of
// the usual sizes, painted from the same shapes so the two never disagree).
//
//   vandor_artwork BIN_FOLDER ICON_FOLDER
// BIN_FOLDER receives vnsplash.jpg, vns3.wav, VNS1.WAV and VNS2.WAV; ICON_FOLDER is a
// hicolor theme folder (NxN/apps/ID.png, scalable/apps/ID.svg).
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// --- icons -----------------------------------------------------------------------------
// One shape of an icon on a 256 x 256 canvas.
struct Shape {
    // The kind decides how points, width and radius are read, in svgOf and in paintIcon; a new
    // kind needs a case in both switches.
    enum Kind { Rect, Circle, Line, Polygon } kind;
    std::vector<QPointF> points;  // Rect: top left and size; Circle: centre and (r, 0)
    QColor fill;                  // invalid: none
    QColor stroke;                // invalid: none
    double width = 0;
    double radius = 0;            // Rect corners
};

Shape rect(double x, double y, double w, double h, double r, QColor fill)
{
    // Fields are filled by position. Width and radius are both doubles, as fill and stroke are
    // both colours, so reordering the members of Shape would still compile and draw wrongly.
    return {Shape::Rect, {{x, y}, {w, h}}, fill, QColor(), 0, r};
}
Shape circle(double cx, double cy, double r, QColor fill)
{
    return {Shape::Circle, {{cx, cy}, {r, 0}}, fill, QColor(), 0, 0};
}
Shape line(std::vector<QPointF> pts, QColor stroke, double width)
{
    // The fill stays invalid, so an open path is drawn as a bare stroke.
    return {Shape::Line, std::move(pts), QColor(), stroke, width, 0};
}
// The last point joins back to the first on its own, so the list need not repeat it. With the
// default stroke the shape is fill only; with an invalid fill it is outline only.
Shape polygon(std::vector<QPointF> pts, QColor fill, QColor stroke = QColor(), double width = 0)
{
    return {Shape::Polygon, std::move(pts), fill, stroke, width, 0};
}

// Shapes are painted in list order, later ones over earlier ones, so the background has to come
// first. The id becomes the file name of the SVG and the PNGs.
struct Icon {
    const char* id;
    std::vector<Shape> shapes;
};

// Leaves a 16 unit margin on all four sides: 16 + 224 = 240 = 256 - 16.
Shape background(QColor c) { return rect(16, 16, 224, 224, 44, c); }

// The two panels of the file manager, shared by vn and its launcher.
std::vector<Shape> panels(QColor paper, QColor ink)
{
    // The panels span x 44 to 124 and 132 to 212, which leaves 44 units on either side and a gap
    // of 8 between them.
    std::vector<Shape> s = {rect(44, 56, 80, 148, 10, paper), rect(132, 56, 80, 148, 10, paper)};
    // Rows start 8 units inside their panel (44 + 8 = 52, 132 + 8 = 140). The round caps add half
    // the stroke width, so the left rows really reach from 48 to 112.
    for (double x : {52.0, 140.0})
        for (double y : {80.0, 104.0, 128.0, 152.0, 176.0})
            s.push_back(line({{x, y}, {x + 56, y}}, ink, 8));
    return s;
}

// Builds the whole list afresh on each call. The order matters at the front: splash() takes the
// first icon as its picture.
std::vector<Icon> icons()
{
    const QColor blue("#1f4e99"), paper("#eef3ff"), ink("#7d9bd1"), yellow("#ffc928");
    std::vector<Icon> out;

    Icon vn{"org.vandor.vn", {background(blue)}};
    for (const Shape& s : panels(paper, ink)) vn.shapes.push_back(s);
    // The cursor bar covers y 118 to 138 and so hides the left panel's middle row at 128; it must
    // be added after the panels.
    vn.shapes.push_back(rect(48, 118, 72, 20, 5, yellow));
    out.push_back(vn);

    Icon start{"org.vandor.vnstart", {background(blue)}};
    for (const Shape& s : panels(paper, ink)) start.shapes.push_back(s);
    // The outline has the background's blue, which sets the arrow off from the panels it overlaps.
    start.shapes.push_back(polygon({{92, 72}, {196, 130}, {92, 188}}, yellow, blue, 10));
    out.push_back(start);

    Icon flexor{"org.vandor.Flexor", {background(QColor("#2e7d32"))}};
    const double widths[] = {140, 108, 124, 92};
    // Tops fall at 92, 126, 160 and 194; the last bar ends at 214, inside the background's edge at
    // 240.
    for (int i = 0; i < 4; ++i)
        flexor.shapes.push_back(rect(52, 92 + i * 34, widths[i], 20, 6, QColor("#f1f8e9")));
    flexor.shapes.push_back(circle(92, 60, 12, yellow));
    flexor.shapes.push_back(circle(132, 60, 12, yellow));
    out.push_back(flexor);

    Icon formulon{"org.vandor.Formulon", {background(QColor("#6a1b9a"))}};
    // The bent stroke forms a root sign, and the two crossing lines below make an x under its bar.
    formulon.shapes.push_back(
        line({{44, 140}, {72, 126}, {102, 196}, {138, 62}, {214, 62}}, QColor("#f3e5f5"), 16));
    formulon.shapes.push_back(line({{150, 104}, {198, 152}}, yellow, 14));
    formulon.shapes.push_back(line({{198, 104}, {150, 152}}, yellow, 14));
    out.push_back(formulon);

    Icon quads{"org.vandor.TallyQuads", {background(QColor("#00796b"))}};
    for (int gx = 0; gx < 5; ++gx)
        for (int gy = 0; gy < 5; ++gy)
            quads.shapes.push_back(circle(48 + gx * 40, 48 + gy * 40, 5, QColor("#80cbc4")));
    // Grid dots sit at 48, 88, 128, 168 and 208 both ways, so these corners all fall on dots. The
    // sides are (120, 40) turned by right angles, which makes a tilted square.
    const std::vector<QPointF> corners = {{88, 48}, {208, 88}, {168, 208}, {48, 168}};
    // Without a fill the dots inside the square stay visible.
    quads.shapes.push_back(polygon(corners, QColor(), yellow, 10));
    for (const QPointF& c : corners) quads.shapes.push_back(circle(c.x(), c.y(), 14, QColor("#ffffff")));
    out.push_back(quads);

    // A square spiral of ten legs, its box centred on the canvas.
    Icon gyrant{"org.vandor.Gyrant", {background(QColor("#263238"))}};
    // The start is off centre so that the finished spiral is not: its legs end up spanning 63 to
    // 193 both ways, with the middle at 128.
    double x = 115, y = 141;
    std::vector<QPointF> spiral = {{x, y}};
    for (int leg = 1; leg <= 10; ++leg) {
        // Integer division makes the legs grow in pairs: 26, 26, 52, 52, up to 130, 130. With y
        // pointing down, leg 1 goes right to (141, 141) and leg 2 up to (141, 115).
        const double step = ((leg + 1) / 2) * 26.0;
        switch (leg % 4) {
        case 1: x += step; break;
        case 2: y -= step; break;
        case 3: x -= step; break;
        case 0: y += step; break;
        }
        spiral.push_back({x, y});
    }
    gyrant.shapes.push_back(line(spiral, QColor("#eceff1"), 14));
    gyrant.shapes.push_back(circle(115, 141, 11, QColor("#ef5350")));
    out.push_back(gyrant);
    return out;
}

// An invalid QColor still has a name, that of black, so it must be turned into "none" here or
// unfilled shapes would come out solid.
QString svgColour(const QColor& c) { return c.isValid() ? c.name() : QStringLiteral("none"); }

QString svgOf(const Icon& icon)
{
    QString s;
    QTextStream t(&s);
    t << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n";
    for (const Shape& sh : icon.shapes) {
        // The two-string arg() replaces %1 and %2 in one go; the next arg() then takes the lowest
        // marker left, %3.
        const QString paint = QStringLiteral(" fill=\"%1\" stroke=\"%2\" stroke-width=\"%3\"")
                                  .arg(svgColour(sh.fill), svgColour(sh.stroke))
                                  .arg(sh.width);
        auto pts = [&] {
            QStringList l;
            // arg() writes numbers with a decimal point whatever the locale, as SVG needs.
            for (const QPointF& p : sh.points) l << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
            return l.join(u' ');
        };
        switch (sh.kind) {
        case Shape::Rect:
            // Only rx is given; SVG uses it for ry too, matching the equal radii in paintIcon.
            t << QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\"")
                     .arg(sh.points[0].x()).arg(sh.points[0].y())
                     .arg(sh.points[1].x()).arg(sh.points[1].y()).arg(sh.radius)
              << paint << "/>\n";
            break;
        case Shape::Circle:
            t << QStringLiteral("  <circle cx=\"%1\" cy=\"%2\" r=\"%3\"")
                     .arg(sh.points[0].x()).arg(sh.points[0].y()).arg(sh.points[1].x())
              << paint << "/>\n";
            break;
        case Shape::Line:
            t << "  <polyline points=\"" << pts() << "\"" << paint
              << " stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
            break;
        case Shape::Polygon:
            t << "  <polygon points=\"" << pts() << "\"" << paint << " stroke-linejoin=\"round\"/>\n";
            break;
        }
    }
    t << "</svg>\n";
    return s;
}

// Draws in the 256 unit canvas; the caller sets the scale. The painter's brush and pen are left
// changed.
void paintIcon(QPainter& p, const Icon& icon)
{
    for (const Shape& sh : icon.shapes) {
        // Brush and pen are both set for each shape, so nothing carries over from the one before.
        p.setBrush(sh.fill.isValid() ? QBrush(sh.fill) : Qt::NoBrush);
        if (sh.stroke.isValid())
            p.setPen(QPen(sh.stroke, sh.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        else
            p.setPen(Qt::NoPen);
        switch (sh.kind) {
        case Shape::Rect:
            p.drawRoundedRect(QRectF(sh.points[0], QSizeF(sh.points[1].x(), sh.points[1].y())),
                              sh.radius, sh.radius);
            break;
        case Shape::Circle:
            p.drawEllipse(sh.points[0], sh.points[1].x(), sh.points[1].x());
            break;
        case Shape::Line:
            p.drawPolyline(sh.points.data(), int(sh.points.size()));
            break;
        case Shape::Polygon:
            p.drawPolygon(sh.points.data(), int(sh.points.size()));
            break;
        }
    }
}

QImage iconImage(const Icon& icon, int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before anything is blended onto it.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // At size 16 the factor is 1/16: the background's margin becomes 1 pixel and its side 14.
    p.scale(size / 256.0, size / 256.0);
    paintIcon(p, icon);
    return img;
}

// --- splash ----------------------------------------------------------------------------
QImage splash()
{
    // No alpha is needed, since the gradient covers every pixel and JPEG stores none.
    QImage img(320, 240, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient sky(0, 0, 0, 240);
    sky.setColorAt(0, QColor("#0b2a5b"));
    sky.setColorAt(1, QColor("#2a64bf"));
    p.fillRect(img.rect(), sky);

    p.save();
    p.translate(8, 62);
    // The canvas shrinks to 120 pixels and so spans x 8 to 128, just left of the title at 130.
    p.scale(120 / 256.0, 120 / 256.0);
    paintIcon(p, icons().front());
    // Ends the shift and scale; the text and rule below are placed in plain image pixels.
    p.restore();

    p.setPen(Qt::white);
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(40);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(130, 78, 186, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Vandor"));
    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPixelSize(13);
    p.setFont(sub);
    p.drawText(QRect(132, 126, 186, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("two-panel file manager"));
    p.setPen(QPen(QColor("#ffc928"), 3));
    p.drawLine(20, 206, 300, 206);
    sub.setPixelSize(11);
    // The painter keeps its own copy of the font, so the new size counts only once it is set
    // again.
    p.setFont(sub);
    p.setPen(QColor("#cfdcf5"));
    p.drawText(QRect(20, 212, 280, 20), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("starting\u2026"));
    return img;
}

// --- sounds ----------------------------------------------------------------------------
constexpr int kRate = 22050;

bool writeWave(const QString& path, const std::vector<double>& samples)
{
    QByteArray data;
    for (double v : samples) {
        // Clamping first keeps loud mixes from wrapping round in 16 bits; full scale becomes
        // 30000, a little under the limit of 32767.
        const qint16 s = qint16(std::lround(std::clamp(v, -1.0, 1.0) * 30000));
        // Low byte first: 30000 is 0x7530 and is stored as 30 75.
        data.append(char(s & 0xff)).append(char((s >> 8) & 0xff));
    }
    auto u32 = [](quint32 v) {
        QByteArray b(4, 0);
        for (int i = 0; i < 4; ++i) b[i] = char((v >> (8 * i)) & 0xff);
        return b;
    };
    auto u16 = [](quint16 v) { return QByteArray{char(v & 0xff), char(v >> 8)}; };
    // The size after RIFF counts all that follows it: 4 for WAVE, 24 for the format chunk and 8
    // for the data chunk's header make 36, plus the samples. The format is PCM, one channel, 2
    // bytes a sample.
    QByteArray out = "RIFF" + u32(36 + data.size()) + "WAVEfmt " + u32(16) + u16(1) + u16(1)
                     + u32(kRate) + u32(kRate * 2) + u16(2) + u16(16) + "data" + u32(data.size())
                     + data;
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(out) == out.size();
}

// A plucked tone: quick attack, exponential decay, a little second harmonic.
void addTone(std::vector<double>& s, double start, double freq, double length, double decay,
             double level)
{
    const int first = int(start * kRate);
    const int n = int(length * kRate);
    // Only ever grows the buffer, filling with silence, so tones already in it are kept.
    if (int(s.size()) < first + n) s.resize(first + n, 0.0);
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        // The ramp starts at 0 and takes 5 ms, which avoids a click at the onset; after decay
        // seconds the exponential is down to about 0.37.
        const double env = std::min(1.0, t / 0.005) * std::exp(-t / decay);
        // Adds to what is there, so overlapping tones mix.
        s[first + i] += level * env
                        * (std::sin(2 * M_PI * freq * t) + 0.25 * std::sin(4 * M_PI * freq * t));
    }
}

std::vector<double> startChime()
{
    std::vector<double> s;
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    // Notes start 0.12 s apart and last 0.9 s, so they overlap and the chime runs 1.26 s. With the
    // earlier notes fading, the sum stays near 0.62 at most, below the clamp in writeWave.
    for (int i = 0; i < 4; ++i) addTone(s, i * 0.12, notes[i], 0.9, 0.25, 0.22);
    return s;
}

std::vector<double> menuClick()
{
    std::vector<double> s;
    // The decay is shorter than the 5 ms attack, so the envelope peaks near 0.29 after 4 ms; the
    // level of 0.6 is far from what is heard.
    addTone(s, 0, 1800, 0.03, 0.004, 0.6);
    return s;
}

std::vector<double> menuPopup()
{
    std::vector<double> s(int(0.12 * kRate));
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        const double freq = 900 - 400 * t / 0.12;  // a short falling sweep
        // The phase is summed step by step because the pitch changes. Using sin(2 * pi * freq * t)
        // instead would make the heard pitch fall twice as fast, to 100 Hz rather than 500.
        phase += 2 * M_PI * freq / kRate;
        s[i] = 0.35 * std::min(1.0, t / 0.004) * std::exp(-t / 0.05) * std::sin(phase);
    }
    return s;
}

// Creates missing parents as well, and succeeds if the folder already exists.
bool ensureFolder(const QString& path) { return QDir().mkpath(path); }

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);  // fonts for the splash text
    if (argc != 3) {
        std::fprintf(stderr, "usage: vandor_artwork BIN_FOLDER ICON_FOLDER\n");
        // Status 2 means wrong usage; 1, below, means that something could not be written.
        return 2;
    }
    const QString bin = QFile::decodeName(argv[1]);
    const QString iconRoot = QFile::decodeName(argv[2]);
    // After the first failure the && chains skip all further drawing and writing, and the loops
    // run out without effect.
    bool ok = ensureFolder(bin);
    ok = ok && splash().save(bin + QStringLiteral("/vnsplash.jpg"), "JPG", 90);
    ok = ok && writeWave(bin + QStringLiteral("/vns3.wav"), startChime());
    ok = ok && writeWave(bin + QStringLiteral("/VNS1.WAV"), menuClick());
    ok = ok && writeWave(bin + QStringLiteral("/VNS2.WAV"), menuPopup());
    for (const Icon& icon : icons()) {
        const QString id = QString::fromLatin1(icon.id);
        const QString scalable = iconRoot + QStringLiteral("/scalable/apps");
        ok = ok && ensureFolder(scalable);
        QFile svg(scalable + u'/' + id + QStringLiteral(".svg"));
        ok = ok && svg.open(QIODevice::WriteOnly) && svg.write(svgOf(icon).toUtf8()) > 0;
        svg.close();
        for (int size : {16, 24, 32, 48, 64, 128, 256}) {
            // Both %1 markers take the same number, giving 16x16/apps and so on.
            const QString folder = iconRoot + QStringLiteral("/%1x%1/apps").arg(size);
            ok = ok && ensureFolder(folder)
                 && iconImage(icon, size).save(folder + u'/' + id + QStringLiteral(".png"), "PNG");
        }
    }
    if (!ok) {
        std::fprintf(stderr, "vandor_artwork: could not write the artwork\n");
        return 1;
    }
    return 0;
}
