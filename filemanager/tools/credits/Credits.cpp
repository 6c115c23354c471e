/*
 * Computes the credits animation as plain numbers and leaves the drawing to the caller.
 * StartCredits() makes a CreditsFrame, StepCredits() moves it on by one frame, and BurstPoint()
 * works out a point's position from the angle, speed and step stored there.
 */
#include "Credits.h"

#include <cmath>

const QStringList& CreditsLines()
{
    static const QStringList lines = {
        QStringLiteral("Vandor"),
        QStringLiteral("a two-panel file manager"),
        QString(),
        QStringLiteral("Design and programming"),
        QStringLiteral("the Vandor developers"),
        QString(),
        QStringLiteral("Panels, keys and menus"),
        QStringLiteral("the Vandor developers"),
        QString(),
        QStringLiteral("Pictures, sounds and the alarm clock"),
        QStringLiteral("the Vandor developers"),
        QString(),
        QStringLiteral("Testing"),
        QStringLiteral("everyone who reported a bug"),
        QString(),
        QStringLiteral("Built with"),
        QStringLiteral("Qt, SQLite and GoogleTest"),
        QString(),
        QStringLiteral("Sounds and icons"),
        QStringLiteral("the freedesktop themes"),
        QString(),
        QStringLiteral("Special thanks"),
        QStringLiteral("to the users of the first version"),
        QStringLiteral("for their ideas and patience"),
        QString(),
        QStringLiteral("Thank you for using Vandor!"),
        QString(),
        QStringLiteral("Have a nice day."),
    };
    return lines;
}

CreditsFrame StartCredits(int height)
{
    CreditsFrame f;
    f.offset = height;
    return f;
}

void StepCredits(CreditsFrame& f, int width, int height, const std::function<double()>& random)
{
    const int lines = int(CreditsLines().size());
    // With 28 lines of 20 the text is 560 high, so it restarts below -600, 40 past its end.
    if (f.offset < -(lines * kCreditsLineHeight) - 40)
        f.offset = height;
    if (f.t > 50)
        f.t = 0;
    if (f.t == 0) {
        for (CreditsFrame::Point& p : f.points) {
            p.angle = random() * 6.28;
            // The cosine of 0 to 1.57 runs from 1 to almost 0, so more points are fast than slow
            // and they crowd towards the rim.
            p.speed = std::cos(random() * 1.57);
        }
        f.red = int(std::lround(random() * 55 + 200));
        f.green = int(std::lround(random() * 55 + 200));
        f.blue = int(std::lround(random() * 55 + 200));
        f.centreX = random() * width;
        f.centreY = random() * height;
    }
    f.t += 1;
    f.offset -= 1;
    // y grows downwards: the centre moves by -1.9 at step 1, rests at step 20 and falls by 3.1 at
    // step 51.
    f.centreY += (f.t - 20) / 10.0;
}

QPointF BurstPoint(const CreditsFrame& f, int n)
{
    const CreditsFrame::Point& p = f.points[std::size_t(n)];
    return {f.centreX + std::cos(p.angle) * p.speed * f.t, f.centreY + std::sin(p.angle) * p.speed * f.t};
}
