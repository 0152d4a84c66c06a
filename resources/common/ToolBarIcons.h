#pragma once
// Tool-bar strips drawn in code: one cell per button on a grey ground that is the first pixel
// and so the mask; a disabled strip is the same drawing in light greys. The main windows' strip
// has 38 x 35 cells in the order patient, doctor, oesophageal exam, anorectal exam, About, exit.
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace toolbaricons {


struct Rgb {
    unsigned char r, g, b;
};

class Strip {
public:
    explicit Strip(bool disabled, int cell = 38, int buttons = 6, int height = 35)
        : m_cell(cell), m_buttons(buttons), m_height(height), m_disabled(disabled),
          m_pixels((size_t)cell * buttons * height, kGround)
    {
    }

    // Shapes in cell coordinates (y downwards) of button `button`.
    void Disc(int button, double cx, double cy, double r, Rgb c) { Ring(button, cx, cy, 0, r, c); }
    void Ring(int button, double cx, double cy, double inner, double outer, Rgb c)
    {
        Fill(button, c, [=](double x, double y) {
            const double d = std::hypot(x - cx, y - cy);
            return d >= inner && d <= outer;
        });
    }
    void Box(int button, int x0, int y0, int x1, int y1, Rgb c)
    {
        Fill(button, c, [=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; });
    }
    // Upper half of an ellipse: shoulders and body.
    void Shoulders(int button, double cx, double cy, double rx, double ry, Rgb c)
    {
        Fill(button, c, [=](double x, double y) {
            const double u = (x - cx) / rx, v = (y - cy) / ry;
            return y <= cy && u * u + v * v <= 1.0;
        });
    }
    void Line(int button, double x0, double y0, double x1, double y1, double width, Rgb c)
    {
        Fill(button, c, [=](double x, double y) {
            const double dx = x1 - x0, dy = y1 - y0;
            double t = ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy);
            t = t < 0 ? 0 : t > 1 ? 1 : t;
            return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= width / 2;
        });
    }

    // A closed polygon (even-odd rule).
    void Polygon(int button, std::vector<std::pair<double, double>> points, Rgb c)
    {
        Fill(button, c, [points](double x, double y) {
            bool inside = false;
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const auto [xi, yi] = points[i];
                const auto [xj, yj] = points[j];
                if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
                    inside = !inside;
            }
            return inside;
        });
    }

    // A 24-bit bottom-up BMP of the whole strip.
    std::vector<unsigned char> Bmp() const
    {
        const int width = m_cell * m_buttons;
        const int stride = (width * 3 + 3) & ~3;
        const uint32_t size = 54 + (uint32_t)(stride * m_height);
        std::vector<unsigned char> bmp(size, 0);
        auto put32 = [&bmp](int at, uint32_t v) {
            for (int i = 0; i < 4; ++i)
                bmp[(size_t)at + (size_t)i] = (unsigned char)(v >> (8 * i));
        };
        bmp[0] = 'B';
        bmp[1] = 'M';
        put32(2, size);
        put32(10, 54);
        put32(14, 40);
        put32(18, (uint32_t)width);
        put32(22, (uint32_t)m_height);
        bmp[26] = 1;
        bmp[28] = 24;
        put32(34, (uint32_t)(stride * m_height));
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < width; ++x) {
                const Rgb c = m_pixels[(size_t)y * width + x];
                unsigned char* p = &bmp[54 + (size_t)(m_height - 1 - y) * stride + (size_t)x * 3];
                p[0] = c.b;
                p[1] = c.g;
                p[2] = c.r;
            }
        return bmp;
    }

private:
    static constexpr Rgb kGround{192, 192, 192};
    const int m_cell, m_buttons, m_height;

    template <typename Inside>
    void Fill(int button, Rgb c, Inside inside)
    {
        if (m_disabled) {
            const int grey = 150 + (c.r * 30 + c.g * 59 + c.b * 11) / 100 / 4;
            c = Rgb{(unsigned char)grey, (unsigned char)grey, (unsigned char)grey};
            if (c.r == kGround.r)
                c = Rgb{(unsigned char)(grey + 8), (unsigned char)(grey + 8), (unsigned char)(grey + 8)};
        }
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_cell; ++x)
                if (inside(x + 0.5, y + 0.5))
                    m_pixels[(size_t)y * m_cell * m_buttons + (size_t)(button * m_cell + x)] = c;
    }

    bool m_disabled;
    std::vector<Rgb> m_pixels;
};

inline std::vector<unsigned char> MainToolBarStrip(bool disabled)
{
    const Rgb skin{240, 200, 160}, blue{40, 90, 190}, white{250, 250, 250}, red{210, 30, 30}, dark{60, 60, 60},
        pink{225, 130, 140}, green{40, 150, 60}, brown{150, 95, 45};
    Strip s(disabled);
    // Patient: a person in blue.
    s.Shoulders(0, 19, 31, 11, 11, blue);
    s.Disc(0, 19, 11, 6, skin);
    // Doctor: a person in a white coat with a red cross.
    s.Shoulders(1, 19, 31, 11, 11, dark);
    s.Shoulders(1, 19, 31, 10, 10, white);
    s.Disc(1, 19, 11, 6, skin);
    s.Box(1, 17, 22, 21, 30, red);
    s.Box(1, 15, 24, 23, 28, red);
    // Oesophageal exam: the gullet with a catheter and its pressure rings.
    s.Line(2, 16, 3, 20, 31, 9, pink);
    s.Line(2, 16, 3, 20, 31, 2, blue);
    for (int k = 0; k < 4; ++k)
        s.Disc(2, 16.6 + k * 1.1, 7 + k * 7, 2, dark);
    s.Line(2, 27, 10, 33, 10, 2, red);
    s.Line(2, 27, 16, 31, 16, 2, red);
    s.Line(2, 27, 22, 34, 22, 2, red);
    // Anorectal exam: the sphincter ring around the catheter.
    s.Ring(3, 19, 18, 6, 12, pink);
    s.Ring(3, 19, 18, 10, 12, red);
    s.Line(3, 19, 2, 19, 33, 3, blue);
    for (int k = 0; k < 4; ++k)
        s.Disc(3, 19, 8 + k * 6.5, 1.8, dark);
    // About: a blue disc with a white "i".
    s.Disc(4, 19, 17, 13, blue);
    s.Disc(4, 19, 9.5, 2.2, white);
    s.Box(4, 17, 14, 22, 27, white);
    // Exit: a door and an arrow leaving it.
    s.Box(5, 5, 4, 21, 32, brown);
    s.Box(5, 8, 7, 18, 29, Rgb{200, 150, 90});
    s.Disc(5, 16, 18, 1.5, dark);
    s.Line(5, 20, 18, 33, 18, 3, green);
    s.Line(5, 33, 18, 28, 13, 3, green);
    s.Line(5, 33, 18, 28, 23, 3, green);
    return s.Bmp();
}

} // namespace toolbaricons
