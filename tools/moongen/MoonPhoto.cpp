#include "MoonPhoto.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace moongen {

namespace {

constexpr double kCentre = kMoonPhotoSize / 2.0;
constexpr double kRadius = kCentre - 1.5;
constexpr int kSubSamples = 4; // per axis, for the soft limb

// A dark plain of the near side: centre and half axes in units of the disc radius, and its darkness.
struct TMare
{
    double X, Y, A, B, Depth;
};

const TMare kMaria[] = {
    {-0.28, -0.38, 0.30, 0.24, 0.30}, // Imbrium
    {0.12, -0.33, 0.17, 0.15, 0.28},  // Serenitatis
    {0.33, -0.08, 0.22, 0.16, 0.30},  // Tranquillitatis
    {0.66, -0.23, 0.11, 0.09, 0.32},  // Crisium
    {0.52, 0.22, 0.13, 0.20, 0.24},   // Fecunditatis
    {0.38, 0.38, 0.10, 0.10, 0.22},   // Nectaris
    {-0.62, -0.05, 0.24, 0.42, 0.24}, // Procellarum
    {-0.18, 0.28, 0.20, 0.13, 0.24},  // Nubium
    {-0.45, 0.40, 0.12, 0.10, 0.22},  // Humorum
    {0.05, -0.62, 0.26, 0.06, 0.22},  // Frigoris
    {-0.02, 0.02, 0.10, 0.08, 0.16},  // Insularum
};

struct TCrater
{
    double X, Y, R, Brightness;
};

// A fixed linear congruential sequence: the same numbers on every machine.
class TSequence
{
public:
    double Next()
    {
        fState = fState * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(fState >> 11) / static_cast<double>(1ULL << 53);
    }

private:
    std::uint64_t fState = 0x5EED0F3A11C0FFEEULL;
};

std::vector<TCrater> MakeCraters()
{
    TSequence seq;
    std::vector<TCrater> craters;
    for (int n = 0; n < 90; ++n) {
        const double angle = seq.Next() * 2.0 * M_PI;
        const double dist = std::sqrt(seq.Next()) * 0.95;
        const double r = 0.015 + 0.05 * seq.Next() * seq.Next();
        const double bright = 0.06 + 0.12 * seq.Next();
        craters.push_back({dist * std::cos(angle), dist * std::sin(angle), r, bright});
    }
    return craters;
}

// Grey value 0..1 of the surface at disc coordinates (x right, y down, radius 1).
double Surface(double x, double y, const std::vector<TCrater> &craters)
{
    const double rr = x * x + y * y;
    double v = 0.80;
    for (const TMare &m : kMaria) {
        const double dx = (x - m.X) / m.A, dy = (y - m.Y) / m.B;
        const double d = dx * dx + dy * dy;
        v -= m.Depth * std::exp(-d * d * 1.6);
    }
    for (const TCrater &c : craters) {
        const double d = std::hypot(x - c.X, y - c.Y) / c.R;
        if (d < 1.3) // a darker floor and a bright rim
            v += d < 0.85 ? -c.Brightness * 0.15 * (1.0 - d) : c.Brightness * 0.6 * std::exp(-(d - 1.0) * (d - 1.0) * 40.0);
    }
    // Tycho and its rays.
    const double tx = x + 0.12, ty = y - 0.70;
    const double td = std::hypot(tx, ty);
    v += 0.25 * std::exp(-td * td * 900.0);
    const double ray = std::pow(std::fabs(std::cos(std::atan2(ty, tx) * 7.0)), 40.0);
    v += 0.10 * ray * std::exp(-td * 2.5);
    // Gentle limb darkening.
    v *= 0.82 + 0.18 * std::sqrt(std::max(0.0, 1.0 - rr));
    return std::clamp(v, 0.0, 1.0);
}

} // namespace

QImage DrawMoonPhoto()
{
    const std::vector<TCrater> craters = MakeCraters();
    QImage image(kMoonPhotoSize, kMoonPhotoSize, QImage::Format_ARGB32);
    for (int py = 0; py < kMoonPhotoSize; ++py) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(py));
        for (int px = 0; px < kMoonPhotoSize; ++px) {
            int covered = 0;
            for (int sy = 0; sy < kSubSamples; ++sy)
                for (int sx = 0; sx < kSubSamples; ++sx) {
                    const double x = px + (sx + 0.5) / kSubSamples - kCentre;
                    const double y = py + (sy + 0.5) / kSubSamples - kCentre;
                    if (x * x + y * y <= kRadius * kRadius)
                        ++covered;
                }
            if (covered == 0) {
                line[px] = qRgba(0, 0, 0, 0);
                continue;
            }
            double x = (px + 0.5 - kCentre) / kRadius;
            double y = (py + 0.5 - kCentre) / kRadius;
            const double r = std::hypot(x, y);
            if (r > 1.0) { // a limb pixel takes the colour just inside the edge
                x /= r;
                y /= r;
            }
            const double v = Surface(x, y, craters) * 255.0;
            const int red = static_cast<int>(std::lround(v));
            const int green = static_cast<int>(std::lround(v * 0.98));
            const int blue = static_cast<int>(std::lround(v * 0.93));
            const int alpha = (covered * 255 + kSubSamples * kSubSamples / 2) / (kSubSamples * kSubSamples);
            line[px] = qRgba(red, green, blue, alpha);
        }
    }
    return image;
}

} // namespace moongen
