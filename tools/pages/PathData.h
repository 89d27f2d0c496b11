/*
 * Reads the text of an SVG path into polylines and places dots along a polyline by length.
 * ParsePathData pulls letters and numbers from a Scanner and carries the current point, the
 * subpath's start and the last control point from one command to the next. Lines and curves are
 * appended to the newest subpath; the Add helpers leave out their start point because the line
 * already ends there. Parsing stops at the first error. EvenDots then works on one polyline at a
 * time and relies on a closed one ending where it began.
 */
#pragma once
// SVG path data ("M 10 10 C ...") to polylines, and evenly spaced dots along a polyline.
// Header-only and free of dependencies so the asset tests can check it without the asset tools.
// Curves and arcs are flattened finely (segments of about 4 units); the dots are what matters.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace PagesTool {

struct Point {
    double x = 0;
    double y = 0;
};

using Polyline = std::vector<Point>;

// After a failure the subpaths read so far are still here, so test `error` and not an empty list.
// Empty input gives no subpaths and no error.
struct PathParse {
    std::vector<Polyline> subpaths; // one per moveto, in drawing order
    std::string error;              // empty when the whole path parsed
};

namespace PathDetail {

inline constexpr double PI = 3.14159265358979323846;
// Target segment length in path units. Segment counts are rounded up, so segments average at most
// this until a helper's upper limit on the count is reached.
inline constexpr double STEP = 4.0;

inline double Distance(Point a, Point b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// A cursor over text it does not own, so the text must outlive it. A failed Number or Flag leaves
// the cursor on the offending character, which is the offset the error message reports.
class Scanner {
public:
    explicit Scanner(std::string_view text) : _text(text) {}

    void SkipSeparators() {
        // The cast matters: isspace is undefined for negative char values, which bytes above 127
        // can be.
        while (_pos < _text.size() && (std::isspace(static_cast<unsigned char>(_text[_pos])) || _text[_pos] == ',')) {
            ++_pos;
        }
    }
    bool AtEnd() {
        SkipSeparators();
        return _pos >= _text.size();
    }
    bool NextIsNumber() {
        SkipSeparators();
        if (_pos >= _text.size()) {
            return false;
        }
        char c = _text[_pos];
        return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.';
    }
    char Peek() { return AtEnd() ? '\0' : _text[_pos]; }
    // Neither skips separators nor tests for the end. Call it only after Peek has returned a
    // character, since Peek does both.
    char Take() { return _text[_pos++]; }
    std::size_t Position() const { return _pos; }

    // Numbers may touch: "1.5.5" is 1.5 then .5, "3-2" is 3 then -2.
    bool Number(double& out) {
        SkipSeparators();
        std::size_t start = _pos;
        if (_pos < _text.size() && (_text[_pos] == '-' || _text[_pos] == '+')) {
            ++_pos;
        }
        // One digit on either side of the point is enough: "5." and ".5" pass, while "." and "-"
        // fail and put the cursor back.
        bool digits = false;
        while (_pos < _text.size() && std::isdigit(static_cast<unsigned char>(_text[_pos]))) {
            ++_pos;
            digits = true;
        }
        if (_pos < _text.size() && _text[_pos] == '.') {
            ++_pos;
            while (_pos < _text.size() && std::isdigit(static_cast<unsigned char>(_text[_pos]))) {
                ++_pos;
                digits = true;
            }
        }
        if (!digits) {
            _pos = start;
            return false;
        }
        if (_pos < _text.size() && (_text[_pos] == 'e' || _text[_pos] == 'E')) {
            // An 'e' belongs to the number only when digits follow it. In "3e" the number is 3 and
            // the cursor returns to the 'e' for the next read.
            std::size_t mark = _pos++;
            if (_pos < _text.size() && (_text[_pos] == '-' || _text[_pos] == '+')) {
                ++_pos;
            }
            if (_pos < _text.size() && std::isdigit(static_cast<unsigned char>(_text[_pos]))) {
                while (_pos < _text.size() && std::isdigit(static_cast<unsigned char>(_text[_pos]))) {
                    ++_pos;
                }
            } else {
                _pos = mark;
            }
        }
        // The copy supplies the terminating zero that strtod needs and a view does not promise.
        out = std::strtod(std::string(_text.substr(start, _pos - start)).c_str(), nullptr);
        return true;
    }

    // Arc flags are single characters and may be written without separators ("a5 5 0 0110 10").
    bool Flag(bool& out) {
        SkipSeparators();
        if (_pos < _text.size() && (_text[_pos] == '0' || _text[_pos] == '1')) {
            // Takes exactly one character. In "0110 10" the two flags are 0 and 1 and Number then
            // reads 10 and 10; Number alone would swallow "0110" whole.
            out = _text[_pos++] == '1';
            return true;
        }
        return false;
    }

private:
    std::string_view _text;
    std::size_t _pos = 0;
};

// Samples the curve at equal steps of t. The control polygon is never shorter than the curve, so
// its length gives a sufficient count: legs of 10, 10 and 10 make 30 / 4, rounded up to 8
// segments. At i == n, t is exactly 1, so the last point is p3 itself.
inline void AddCubic(Polyline& line, Point p0, Point p1, Point p2, Point p3) {
    double rough = Distance(p0, p1) + Distance(p1, p2) + Distance(p2, p3);
    int n = std::clamp(static_cast<int>(std::ceil(rough / STEP)), 1, 1024);
    for (int i = 1; i <= n; ++i) {
        double t = static_cast<double>(i) / n;
        double u = 1 - t;
        double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        line.push_back({a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y});
    }
}

// Raises the quadratic to the identical cubic, whose controls lie two thirds of the way from each
// end to p1. With x values 0, 3 and 6 the cubic controls are at 2 and 4.
inline void AddQuad(Polyline& line, Point p0, Point p1, Point p2) {
    AddCubic(line, p0, {p0.x + 2.0 / 3 * (p1.x - p0.x), p0.y + 2.0 / 3 * (p1.y - p0.y)},
             {p2.x + 2.0 / 3 * (p1.x - p2.x), p2.y + 2.0 / 3 * (p1.y - p2.y)}, p2);
}

// Endpoint arc to centre form, as the SVG implementation notes describe it.
inline void AddArc(Polyline& line, Point p0, double rx, double ry, double angleDeg, bool large, bool sweep, Point p1) {
    // Equal ends define no ellipse, and `den` below would be 0.
    if (Distance(p0, p1) == 0) {
        return;
    }
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    // A zero radius turns the arc into a straight line and would otherwise divide by zero in
    // `lambda`.
    if (rx == 0 || ry == 0) {
        line.push_back(p1);
        return;
    }
    double phi = angleDeg * PI / 180;
    double cs = std::cos(phi), sn = std::sin(phi);
    double dx = (p0.x - p1.x) / 2, dy = (p0.y - p1.y) / 2;
    // The start point seen from the middle of the chord, with the ellipse's rotation undone. The
    // end point is therefore (-x1, -y1).
    double x1 = cs * dx + sn * dy, y1 = -sn * dx + cs * dy;
    double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    // Above 1 the ellipse is too small to reach both ends, so both radii grow by the same factor
    // until it just does. For a chord of 20 and radii of 5, lambda is 100 / 25 = 4 and the radii
    // become 10.
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // After that scaling the quotient should be 0 but may round to just below it, hence the max
    // before the root. The sign picks one of the two possible centres.
    double coef = std::sqrt(std::max(0.0, num / den)) * (large == sweep ? -1 : 1);
    double cxp = coef * rx * y1 / ry, cyp = -coef * ry * x1 / rx;
    double cx = cs * cxp - sn * cyp + (p0.x + p1.x) / 2, cy = sn * cxp + cs * cyp + (p0.y + p1.y) / 2;
    auto angle = [](double ux, double uy, double vx, double vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    double start = angle(1, 0, (x1 - cxp) / rx, (y1 - cyp) / ry);
    double delta = angle((x1 - cxp) / rx, (y1 - cyp) / ry, (-x1 - cxp) / rx, (-y1 - cyp) / ry);
    // atan2 gives the shorter turn, between -PI and PI, so a full turn is added or taken off when
    // its direction disagrees with `sweep`. Without sweep, +90 degrees becomes -270.
    if (!sweep && delta > 0) {
        delta -= 2 * PI;
    } else if (sweep && delta < 0) {
        delta += 2 * PI;
    }
    // Angle times the larger radius bounds the arc length: a half circle of radius 10 gives 31.4 /
    // 4, so 8 segments.
    int n = std::clamp(static_cast<int>(std::ceil(std::fabs(delta) * std::max(rx, ry) / STEP)), 1, 4096);
    for (int i = 1; i <= n; ++i) {
        double t = start + delta * i / n;
        double ex = rx * std::cos(t), ey = ry * std::sin(t);
        line.push_back({cs * ex - sn * ey + cx, sn * ex + cs * ey + cy});
    }
    // Replaces the computed last point with the exact end, so rounding leaves no gap before the
    // next command or at a closepath. n is at least 1, so this never overwrites p0.
    line.back() = p1;
}

} // namespace PathDetail

inline PathParse ParsePathData(std::string_view data) {
    using namespace PathDetail;
    PathParse result;
    Scanner in(data);
    Point current, start, lastControl;
    char previous = '\0';
    char command = '\0';
    auto fail = [&](const std::string& what) {
        result.error = what + " at offset " + std::to_string(in.Position());
        return result;
    };
    auto line = [&]() -> Polyline& { return result.subpaths.back(); };

    // Each turn handles one command with one full set of numbers; a further set without a letter
    // reuses `command`. "M 0 0 10 0 10 10" gives one subpath of three points.
    while (!in.AtEnd()) {
        if (std::isalpha(static_cast<unsigned char>(in.Peek()))) {
            command = in.Take();
        } else if (command == '\0') {
            return fail("path data must start with a command");
        } else if (command == 'M') {
            command = 'L'; // pairs after a moveto are implicit linetos
        } else if (command == 'm') {
            command = 'l';
        } else if (command == 'Z' || command == 'z') {
            // Closepath consumes no numbers, so without this exit the loop would never advance.
            return fail("numbers after closepath");
        }
        bool relative = std::islower(static_cast<unsigned char>(command));
        char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
        // Fixed before the command moves `current`, so every pair of a relative curve counts from
        // the curve's start.
        Point base = relative ? current : Point{0, 0};
        // line() needs an existing subpath. Closepath is let through because its case tests for
        // that itself.
        if (upper != 'M' && upper != 'Z' && result.subpaths.empty()) {
            return fail("drawing before the first moveto");
        }
        double v[7];
        auto numbers = [&](int count) {
            for (int i = 0; i < count; ++i) {
                if (!in.Number(v[i])) {
                    return false;
                }
            }
            return true;
        };
        switch (upper) {
        case 'M':
            if (!numbers(2)) {
                return fail("moveto needs x y");
            }
            current = {base.x + v[0], base.y + v[1]};
            start = current;
            // A moveto with nothing after it leaves a one-point subpath, for which EvenDots
            // returns a single dot.
            result.subpaths.push_back({current});
            break;
        case 'L':
            if (!numbers(2)) {
                return fail("lineto needs x y");
            }
            current = {base.x + v[0], base.y + v[1]};
            line().push_back(current);
            break;
        case 'H':
            if (!numbers(1)) {
                return fail("horizontal lineto needs x");
            }
            current.x = base.x + v[0];
            line().push_back(current);
            break;
        case 'V':
            if (!numbers(1)) {
                return fail("vertical lineto needs y");
            }
            current.y = (relative ? current.y : 0) + v[0];
            line().push_back(current);
            break;
        case 'C':
        case 'S': {
            bool smooth = upper == 'S';
            if (!numbers(smooth ? 4 : 6)) {
                return fail("curveto needs more numbers");
            }
            Point c1 = current;
            bool follows = previous == 'C' || previous == 'S';
            if (smooth && follows) {
                // Mirrors the last control point through the current point to keep the tangent:
                // (8, 6) through (10, 10) gives (12, 14). After any command other than C or S, the
                // control stays on the current point.
                c1 = {2 * current.x - lastControl.x, 2 * current.y - lastControl.y};
            }
            int k = 0;
            if (!smooth) {
                c1 = {base.x + v[0], base.y + v[1]};
                // C carries its first control in v[0] and v[1], so the remaining pairs start at
                // index 2; for S they start at 0.
                k = 2;
            }
            Point c2 = {base.x + v[k], base.y + v[k + 1]};
            Point end = {base.x + v[k + 2], base.y + v[k + 3]};
            AddCubic(line(), current, c1, c2, end);
            lastControl = c2;
            current = end;
            break;
        }
        case 'Q':
        case 'T': {
            bool smooth = upper == 'T';
            if (!numbers(smooth ? 2 : 4)) {
                return fail("quadratic curveto needs more numbers");
            }
            Point c = current;
            bool follows = previous == 'Q' || previous == 'T';
            if (smooth && follows) {
                c = {2 * current.x - lastControl.x, 2 * current.y - lastControl.y};
            }
            int k = 0;
            if (!smooth) {
                c = {base.x + v[0], base.y + v[1]};
                k = 2;
            }
            Point end = {base.x + v[k], base.y + v[k + 1]};
            AddQuad(line(), current, c, end);
            // Stored for T as well, so a chain of T commands mirrors each implied control in turn.
            lastControl = c;
            current = end;
            break;
        }
        case 'A': {
            bool large = false, sweep = false;
            // The || chain reads strictly left to right, matching the order in the text. Only the
            // last two numbers are coordinates, so only they get `base` added.
            if (!in.Number(v[0]) || !in.Number(v[1]) || !in.Number(v[2]) || !in.Flag(large) || !in.Flag(sweep) ||
                !in.Number(v[3]) || !in.Number(v[4])) {
                return fail("arc needs rx ry angle large-arc sweep x y");
            }
            Point end = {base.x + v[3], base.y + v[4]};
            AddArc(line(), current, v[0], v[1], v[2], large, sweep, end);
            current = end;
            break;
        }
        case 'Z':
            if (!result.subpaths.empty()) {
                // A path already back at its start gets no extra zero-length segment. Otherwise
                // the start is repeated, which is how EvenDots recognises a closed line.
                if (Distance(line().back(), start) > 0) {
                    line().push_back(start);
                }
                current = start;
            }
            break;
        default:
            return fail(std::string("unknown command '") + command + "'");
        }
        // Kept in upper case so that relative and absolute curves both count as predecessors of S
        // and T.
        previous = upper;
    }
    return result;
}

inline double Length(const Polyline& line) {
    double total = 0;
    for (std::size_t i = 1; i < line.size(); ++i) {
        total += PathDetail::Distance(line[i - 1], line[i]);
    }
    return total;
}

// Dots at equal distances along the line, both ends included; as many as fit `spacing` best.
// A closed line leaves out its end dot, which would sit on its start dot.
inline std::vector<Point> EvenDots(const Polyline& line, double spacing) {
    std::vector<Point> dots;
    if (line.empty()) {
        return dots;
    }
    double total = Length(line);
    // The number of gaps, not dots; `spacing` must be above zero. A length of 100 with spacing 30
    // gives 3 gaps of 33.3, so 4 dots on an open line and 3 on a closed one.
    int n = std::max(1, static_cast<int>(std::lround(total / spacing)));
    // Also covers a one-point line, which has no second point for the walk below.
    if (total == 0) {
        return {line.front()};
    }
    bool closed = PathDetail::Distance(line.front(), line.back()) < 1e-6;
    int last = closed ? n - 1 : n;
    std::size_t segment = 1;
    double walked = 0; // length of the line before `segment`
    for (int i = 0; i <= last; ++i) {
        double target = total * i / n;
        // Targets only rise, so `segment` and `walked` carry over from dot to dot and the line is
        // walked once. The size test keeps the last segment in use if rounding puts a target past
        // the end.
        while (segment + 1 < line.size() && walked + PathDetail::Distance(line[segment - 1], line[segment]) < target) {
            walked += PathDetail::Distance(line[segment - 1], line[segment]);
            ++segment;
        }
        Point a = line[segment - 1], b = line[segment];
        double piece = PathDetail::Distance(a, b);
        // Repeated points make a piece of length 0, which must not be divided by.
        double t = piece > 0 ? std::clamp((target - walked) / piece, 0.0, 1.0) : 0;
        dots.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    }
    return dots;
}

} // namespace PagesTool
