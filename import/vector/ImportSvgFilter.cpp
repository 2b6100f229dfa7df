// The filters of the SVG import: an element under a filter of blurs,
// offsets, floods, colour matrices, composites, merges, blends, transfer
// functions, tiles, images, erosions or dilations, convolutions,
// displacements, lights, noise and drop shadows is drawn into a
// picture at the drawing's scale, the filter's primitives run on it, each
// within its subregion, and what they paint comes in as a picture where it
// shows.
#include "import/vector/ImportSvg.h"

#include "import/ShapeBitmap.h"
#include "import/bitmaps/ImageImport.h"
#include "import/vector/SvgFilter.h"
#include "import/vector/SvgMatrix.h"
#include "import/vector/SvgRaster.h"
#include "import/vector/SvgTokenizer.h"
#include "model/Matrix.h"
#include "model/ShapeWVByFrame.h"
#include "platform/ImagePixels.h"
#include "platform/SafeFile.h"
#include "platform/SystemPath.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace std::string_view_literals;

namespace {

// How many filters' pictures may be drawn one inside the other, and how
// many primitives one filter may have (each holds a picture of its
// result); past them filters are left out.
constexpr int kSvgMostFilterNesting = 2;
constexpr size_t kSvgMostFilterPrimitives = 16;

std::string_view FilterTrim(std::string_view s) { return CSvgTokenizer::Trim(s); }

std::string_view FilterLocalName(const CXmlNode& node)
{
    std::string_view name = node.Name();
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// A property given as an attribute or in the style attribute (whose
// declaration wins); empty when neither gives it.
std::string FilterProperty(const CXmlNode& node, std::string_view name)
{
    std::string value;
    const std::string key(name);
    if (node.HasAttribute(key.c_str()))
        value = std::string(FilterTrim(node.Attribute(key.c_str())));
    std::string_view declarations = node.Attribute("style");
    while (!declarations.empty()) {
        const size_t semi = declarations.find(';');
        const std::string_view one = declarations.substr(0, semi);
        const size_t colon = one.find(':');
        if (colon != std::string_view::npos && FilterTrim(one.substr(0, colon)) == name)
            value = std::string(FilterTrim(one.substr(colon + 1)));
        if (semi == std::string_view::npos)
            break;
        declarations.remove_prefix(semi + 1);
    }
    return value;
}

// The numbers of a list (blanks or commas between them); FALSE when
// something else stands in it.
bool FilterNumbers(std::string_view text, std::vector<double>& numbers)
{
    numbers.clear();
    CSvgTokenizer t(text);
    double v;
    while (t.ReadNumber(v)) {
        if (!std::isfinite(v))
            return false;
        numbers.push_back(v);
    }
    return t.AtEnd();
}

// The inputs a primitive may read besides the results before it.
constexpr int kFilterSourceGraphic = -1;
constexpr int kFilterSourceAlpha = -2;
// The element's fill and stroke paint, over the whole region.
constexpr int kFilterFillPaint = -3;
constexpr int kFilterStrokePaint = -4;
// What lies behind the element, and its alpha.
constexpr int kFilterBackgroundImage = -5;
constexpr int kFilterBackgroundAlpha = -6;

// How many elements may be drawn again into the pictures of what lies
// behind filtered elements, in all, and how many times a picture's pixels
// they may be drawn over; past them such filters are left out.
constexpr long kSvgMostBehindElements = 200000;
constexpr double kSvgMostBehindWork = 1.0e8;

// Nothing of the picture past the rectangle (left, top, right, bottom) that
// the matrix maps into it; its pixels on the edge in part.
void FilterKeepWithin(SvgFilterImage& image, const CMatrix& matrix, const std::array<double, 4>& rect)
{
    std::vector<SvgRasterPoint> outline;
    const double corner[4][2] = {{rect[0], rect[1]}, {rect[2], rect[1]}, {rect[2], rect[3]}, {rect[0], rect[3]}};
    for (const auto& c : corner) {
        double x = c[0], y = c[1];
        QxMapPoint(matrix, x, y);
        outline.push_back({x, y});
    }
    CSvgRaster area(image.width, image.height);
    area.Fill({outline}, RGB(255, 255, 255), 1.0, false);
    const std::vector<float>& pass = area.GetPixels();
    for (size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] *= pass[i / 4 * 4 + 3];
}

// How many elements the subtrees of the siblings before the child (or all
// its siblings) hold, counted no further than past most.
long FilterElementsBefore(const CXmlNode& container, const CXmlNode& child, long most)
{
    long count = 0;
    for (CXmlNode c = container.FirstChild(); c && c != child && count <= most; c = c.NextSibling()) {
        if (!c.IsElement())
            continue;
        // Each element of the subtree, in document order.
        for (CXmlNode n = c; n && count <= most;) {
            count += n.IsElement() ? 1 : 0;
            if (CXmlNode down = n.FirstChild()) {
                n = down;
                continue;
            }
            while (n && n != c && !n.NextSibling())
                n = n.Parent();
            n = n && n != c ? n.NextSibling() : CXmlNode();
        }
    }
    return count;
}

// One primitive of a filter as read.
struct FilterStep
{
    CXmlNode node;
    std::string_view name;
    int in = kFilterSourceGraphic, in2 = kFilterSourceGraphic;
    std::vector<int> merged;   // the inputs of a merge, bottom first
    bool bLinear = true;       // works in linear RGB (else sRGB)
    // The values it takes, as read.
    double deviationX = 0.0, deviationY = 0.0;
    double dx = 0.0, dy = 0.0;
    COLORREF flood = 0;
    double floodOpacity = 1.0;
    double matrix[20] = {};
    SvgCompositeOperator op = SvgCompositeOperator::Over;
    double k[4] = {};
    SvgBlendMode mode = SvgBlendMode::Normal;
    SvgTransferFunction functions[4];
    double radiusX = 0.0, radiusY = 0.0;
    bool bDilate = false;
    SvgEdgeMode edge = SvgEdgeMode::None;   // a blur's
    SvgConvolution convolution;
    double scale = 0.0;   // a displacement's
    int channelX = 3, channelY = 3;
    SvgTurbulence turbulence;
    // A light's and its surface's (its positions as read, in the
    // primitives' units).
    SvgLight light;
    COLORREF lighting = RGB(255, 255, 255);
    double surfaceScale = 1.0, constant = 1.0, exponent = 1.0;
    bool bSpecular = false;
    // A drop shadow whose element is drawn over it as it stands.
    bool bShadowAlone = false;
    // An image's picture (colours and alpha as CSvgRaster::GetColors gives
    // them), or the element it draws.
    ImageFilePixels picture;
    CXmlNode drawn;
    // Its subregion in the element's units (left, top, right, bottom)
    // within the filter's region, and whether it is less than the region.
    double sub[4] = {};
    bool bSubregion = false;
    // Its subregion as given (left, top, width, height), where an image is
    // placed.
    double place[4] = {};
};

// The number an attribute gives, or the default when it is not given;
// FALSE for another form.
bool FilterNumber(const CXmlNode& node, const char* attribute, double fallback, double& value)
{
    value = fallback;
    if (!node.HasAttribute(attribute))
        return true;
    std::vector<double> numbers;
    if (!FilterNumbers(node.Attribute(attribute), numbers) || numbers.size() != 1)
        return false;
    value = numbers[0];
    return true;
}

// The light a lighting primitive's child gives (its positions in the
// primitives' units); FALSE for none or another form.
bool FilterLightOf(const CXmlNode& primitive, SvgLight& light)
{
    bool bFound = false;
    for (CXmlNode c = primitive.FirstChild(); c; c = c.NextSibling()) {
        if (!c.IsElement())
            continue;
        // (The first light counts.)
        if (bFound)
            break;
        const std::string_view name = FilterLocalName(c);
        light = SvgLight();
        if (name == "feDistantLight"sv) {
            light.type = SvgLight::Type::Distant;
            if (!FilterNumber(c, "azimuth", 0.0, light.azimuth) || !FilterNumber(c, "elevation", 0.0, light.elevation))
                return false;
        } else if (name == "fePointLight"sv || name == "feSpotLight"sv) {
            light.type = name == "fePointLight"sv ? SvgLight::Type::Point : SvgLight::Type::Spot;
            if (!FilterNumber(c, "x", 0.0, light.x) || !FilterNumber(c, "y", 0.0, light.y)
                || !FilterNumber(c, "z", 0.0, light.z))
                return false;
            if (light.type == SvgLight::Type::Spot) {
                light.bCone = c.HasAttribute("limitingConeAngle");
                if (!FilterNumber(c, "pointsAtX", 0.0, light.atX) || !FilterNumber(c, "pointsAtY", 0.0, light.atY)
                    || !FilterNumber(c, "pointsAtZ", 0.0, light.atZ)
                    || !FilterNumber(c, "specularExponent", 1.0, light.spotExponent)
                    || !FilterNumber(c, "limitingConeAngle", 0.0, light.coneAngle))
                    return false;
            }
        } else {
            return false;
        }
        bFound = true;
    }
    return bFound;
}

// The inputs a primitive reads.
std::vector<int> FilterInputs(const FilterStep& step)
{
    const std::string_view n = step.name;
    if (n == "feFlood"sv || n == "feImage"sv || n == "feTurbulence"sv)
        return {};
    if (n == "feMerge"sv)
        return step.merged;
    if (n == "feComposite"sv || n == "feBlend"sv || n == "feDisplacementMap"sv)
        return {step.in, step.in2};
    return {step.in};
}

// A feComponentTransfer's function of a channel as its element gives it;
// FALSE for a type or values of another form.
bool FilterTransferFunction(const CXmlNode& f, SvgTransferFunction& out)
{
    using Type = SvgTransferFunction::Type;
    static const std::pair<std::string_view, Type> kTypes[] = {
        {"identity", Type::Identity}, {"table", Type::Table},   {"discrete", Type::Discrete},
        {"linear", Type::Linear},     {"gamma", Type::Gamma}};
    const std::string_view type = FilterTrim(f.Attribute("type"));
    const auto known =
        std::find_if(std::begin(kTypes), std::end(kTypes), [&](const auto& t) { return t.first == type; });
    if (known == std::end(kTypes))
        return false;
    out = SvgTransferFunction();
    out.type = known->second;
    std::vector<double> numbers;
    if (!FilterNumbers(f.Attribute("tableValues"), numbers) || numbers.size() > 4096)
        return false;
    out.table = numbers;
    const std::pair<const char*, double*> kValues[] = {{"slope", &out.slope},         {"intercept", &out.intercept},
                                                        {"amplitude", &out.amplitude}, {"exponent", &out.exponent},
                                                        {"offset", &out.offset}};
    for (const auto& [attribute, pValue] : kValues) {
        if (!f.HasAttribute(attribute))
            continue;
        if (!FilterNumbers(f.Attribute(attribute), numbers) || numbers.size() != 1)
            return false;
        *pValue = numbers[0];
    }
    return true;
}

// The colour matrix of a feColorMatrix's type and values; FALSE for a
// type or values of another form.
bool FilterColorMatrix(std::string_view type, const std::vector<double>& v, bool bValues, double m[20])
{
    std::fill(m, m + 20, 0.0);
    m[0] = m[6] = m[12] = m[18] = 1.0;
    if (type.empty() || type == "matrix"sv) {
        if (!bValues)
            return true;
        if (v.size() != 20)
            return false;
        std::copy(v.begin(), v.end(), m);
        return true;
    }
    if (type == "saturate"sv) {
        const double s = bValues ? (v.size() == 1 ? v[0] : -1.0) : 1.0;
        if (s < 0.0)
            return false;
        const double rows[3][3] = {{0.213 + 0.787 * s, 0.715 - 0.715 * s, 0.072 - 0.072 * s},
                                   {0.213 - 0.213 * s, 0.715 + 0.285 * s, 0.072 - 0.072 * s},
                                   {0.213 - 0.213 * s, 0.715 - 0.715 * s, 0.072 + 0.928 * s}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                m[r * 5 + c] = rows[r][c];
        return true;
    }
    if (type == "hueRotate"sv) {
        if (bValues && v.size() != 1)
            return false;
        const double a = (bValues ? v[0] : 0.0) * 3.14159265358979323846 / 180.0;
        const double c = std::cos(a), s = std::sin(a);
        const double rows[3][3] = {{0.213 + c * 0.787 - s * 0.213, 0.715 - c * 0.715 - s * 0.715,
                                    0.072 - c * 0.072 + s * 0.928},
                                   {0.213 - c * 0.213 + s * 0.143, 0.715 + c * 0.285 + s * 0.140,
                                    0.072 - c * 0.072 - s * 0.283},
                                   {0.213 - c * 0.213 - s * 0.787, 0.715 - c * 0.715 + s * 0.715,
                                    0.072 + c * 0.928 + s * 0.072}};
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 3; ++col)
                m[r * 5 + col] = rows[r][col];
        return true;
    }
    if (type == "luminanceToAlpha"sv) {
        std::fill(m, m + 20, 0.0);
        m[15] = 0.2125;
        m[16] = 0.7154;
        m[17] = 0.0721;
        return true;
    }
    return false;
}

} // namespace

CImportSvg::FilterDrawn CImportSvg::DrawFiltered(const CXmlNode& node, std::string_view name, const Style& unclipped,
                                                 const Style& clipped, int depth)
{
    const auto found = m_Ids.find(unclipped.filterUrl);
    if (found == m_Ids.end() || m_nFilterDepth >= kSvgMostFilterNesting)
        return FilterDrawn::kLeftOut;
    // The filter and those it takes from, in order: an attribute it does
    // not give is the first of theirs that gives it, and without
    // primitives of its own it has the first of theirs that has some.
    std::vector<CXmlNode> chain = {CXmlNode(found->second)};
    for (;;) {
        const CXmlNode& at = chain.back();
        if (FilterLocalName(at) != "filter"sv)
            return FilterDrawn::kLeftOut;
        std::string_view href = FilterTrim(at.Attribute("xlink:href"));
        if (href.empty())
            href = FilterTrim(at.Attribute("href"));
        if (href.empty())
            break;
        const auto next = href.size() > 1 && href.front() == '#' ? m_Ids.find(std::string(href.substr(1))) : m_Ids.end();
        // (Not one it reached before, nor past as many as a filter has
        // primitives.)
        if (next == m_Ids.end() || chain.size() == kSvgMostFilterPrimitives
            || std::find(chain.begin(), chain.end(), CXmlNode(next->second)) != chain.end())
            return FilterDrawn::kLeftOut;
        chain.push_back(CXmlNode(next->second));
    }
    const auto giving = [&](const char* attribute) {
        for (const CXmlNode& f : chain)
            if (f.HasAttribute(attribute))
                return f;
        return chain.front();
    };
    CXmlNode filter = chain.front();
    for (const CXmlNode& f : chain) {
        bool bPrimitives = false;
        for (CXmlNode p = f.FirstChild(); p && !bPrimitives; p = p.NextSibling())
            bPrimitives = p.IsElement();
        if (bPrimitives) {
            filter = f;
            break;
        }
    }
    const std::string space = FilterProperty(filter, "color-interpolation-filters");
    const bool bFilterLinear = space != "sRGB"sv;
    const bool bBoxUnits = FilterTrim(giving("filterUnits").Attribute("filterUnits")) != "userSpaceOnUse"sv;
    const bool bBoxPrimitives = FilterTrim(giving("primitiveUnits").Attribute("primitiveUnits")) == "objectBoundingBox"sv;

    // The primitives, each of a form drawn here, their inputs the sources
    // or the results before them.
    std::vector<FilterStep> steps;
    std::map<std::string, int, std::less<>> named;
    const auto input = [&](const CXmlNode& p, const char* attribute, int& at) {
        const std::string_view value = FilterTrim(p.Attribute(attribute));
        if (value == "SourceGraphic"sv) {
            at = kFilterSourceGraphic;
        } else if (value == "SourceAlpha"sv) {
            at = kFilterSourceAlpha;
        } else if (value == "FillPaint"sv) {
            at = kFilterFillPaint;
        } else if (value == "StrokePaint"sv) {
            at = kFilterStrokePaint;
        } else if (value == "BackgroundImage"sv) {
            at = kFilterBackgroundImage;
        } else if (value == "BackgroundAlpha"sv) {
            at = kFilterBackgroundAlpha;
        } else if (const auto result = named.find(value); !value.empty() && result != named.end()) {
            at = result->second;
        } else {
            // None given, or a result no primitive before it gave: what
            // came before.
            at = steps.empty() ? kFilterSourceGraphic : static_cast<int>(steps.size()) - 1;
        }
        return true;
    };
    // A flood's colour and opacity (those of a drop shadow too).
    const auto floodOf = [&](const CXmlNode& p, FilterStep& step) {
        const std::string color = FilterProperty(p, "flood-color");
        if (color == "currentColor"sv)
            step.flood = unclipped.crColor;
        else if (!color.empty() && !QxParseSvgColor(color, step.flood))
            return false;
        const std::string opacity = FilterProperty(p, "flood-opacity");
        if (!opacity.empty()) {
            if (!CSvgTokenizer::ParseLeadingNumber(opacity, step.floodOpacity))
                return false;
            if (opacity.back() == '%')
                step.floodOpacity /= 100.0;
        }
        return true;
    };
    std::vector<double> numbers;
    double picturePixels = 0.0;
    for (CXmlNode p = filter.FirstChild(); p; p = p.NextSibling()) {
        if (!p.IsElement())
            continue;
        if (steps.size() == kSvgMostFilterPrimitives)
            return FilterDrawn::kLeftOut;
        FilterStep step;
        step.name = FilterLocalName(p);
        step.node = p;
        const std::string own = FilterProperty(p, "color-interpolation-filters");
        step.bLinear = own.empty() || own == "inherit"sv ? bFilterLinear : own != "sRGB"sv;
        if (!input(p, "in", step.in))
            return FilterDrawn::kLeftOut;
        if (step.name == "feGaussianBlur"sv) {
            const std::string_view edge = FilterTrim(p.Attribute("edgeMode"));
            if (!FilterNumbers(p.Attribute("stdDeviation"), numbers) || numbers.size() > 2
                || (!edge.empty() && edge != "none"sv && edge != "duplicate"sv && edge != "wrap"sv))
                return FilterDrawn::kLeftOut;
            step.edge = edge == "duplicate"sv ? SvgEdgeMode::Duplicate
                        : edge == "wrap"sv    ? SvgEdgeMode::Wrap
                                              : SvgEdgeMode::None;
            step.deviationX = numbers.empty() ? 0.0 : numbers[0];
            step.deviationY = numbers.size() == 2 ? numbers[1] : step.deviationX;
            if (step.deviationX < 0.0 || step.deviationY < 0.0)
                return FilterDrawn::kLeftOut;
        } else if (step.name == "feOffset"sv) {
            for (const auto& [attribute, pValue] : {std::pair{"dx", &step.dx}, std::pair{"dy", &step.dy}}) {
                if (!FilterNumbers(p.Attribute(attribute), numbers) || numbers.size() > 1)
                    return FilterDrawn::kLeftOut;
                *pValue = numbers.empty() ? 0.0 : numbers[0];
            }
        } else if (step.name == "feFlood"sv) {
            if (!floodOf(p, step))
                return FilterDrawn::kLeftOut;
        } else if (step.name == "feColorMatrix"sv) {
            const bool bValues = p.HasAttribute("values");
            if ((bValues && !FilterNumbers(p.Attribute("values"), numbers))
                || !FilterColorMatrix(FilterTrim(p.Attribute("type")), numbers, bValues, step.matrix))
                return FilterDrawn::kLeftOut;
        } else if (step.name == "feComposite"sv) {
            if (!input(p, "in2", step.in2))
                return FilterDrawn::kLeftOut;
            static const std::pair<std::string_view, SvgCompositeOperator> kOperators[] = {
                {"", SvgCompositeOperator::Over},        {"over", SvgCompositeOperator::Over},
                {"in", SvgCompositeOperator::In},        {"out", SvgCompositeOperator::Out},
                {"atop", SvgCompositeOperator::Atop},    {"xor", SvgCompositeOperator::Xor},
                {"arithmetic", SvgCompositeOperator::Arithmetic}};
            const std::string_view op = FilterTrim(p.Attribute("operator"));
            const auto known = std::find_if(std::begin(kOperators), std::end(kOperators),
                                            [&](const auto& o) { return o.first == op; });
            if (known == std::end(kOperators))
                return FilterDrawn::kLeftOut;
            step.op = known->second;
            const char* const kNames[] = {"k1", "k2", "k3", "k4"};
            for (int i = 0; i < 4; ++i) {
                if (!FilterNumbers(p.Attribute(kNames[i]), numbers) || numbers.size() > 1)
                    return FilterDrawn::kLeftOut;
                step.k[i] = numbers.empty() ? 0.0 : numbers[0];
            }
        } else if (step.name == "feMerge"sv) {
            for (CXmlNode m = p.FirstChild(); m; m = m.NextSibling()) {
                if (!m.IsElement())
                    continue;
                int at = kFilterSourceGraphic;
                if (FilterLocalName(m) != "feMergeNode"sv || !input(m, "in", at)
                    || step.merged.size() == kSvgMostFilterPrimitives)
                    return FilterDrawn::kLeftOut;
                step.merged.push_back(at);
            }
        } else if (step.name == "feBlend"sv) {
            if (!input(p, "in2", step.in2))
                return FilterDrawn::kLeftOut;
            static const std::pair<std::string_view, SvgBlendMode> kModes[] = {
                {"", SvgBlendMode::Normal},       {"normal", SvgBlendMode::Normal}, {"multiply", SvgBlendMode::Multiply},
                {"screen", SvgBlendMode::Screen}, {"darken", SvgBlendMode::Darken}, {"lighten", SvgBlendMode::Lighten},
                {"overlay", SvgBlendMode::Overlay}, {"color-dodge", SvgBlendMode::ColorDodge},
                {"color-burn", SvgBlendMode::ColorBurn}, {"hard-light", SvgBlendMode::HardLight},
                {"soft-light", SvgBlendMode::SoftLight}, {"difference", SvgBlendMode::Difference},
                {"exclusion", SvgBlendMode::Exclusion}, {"hue", SvgBlendMode::Hue},
                {"saturation", SvgBlendMode::Saturation}, {"color", SvgBlendMode::Color},
                {"luminosity", SvgBlendMode::Luminosity}};
            const std::string_view mode = FilterTrim(p.Attribute("mode"));
            const auto known = std::find_if(std::begin(kModes), std::end(kModes),
                                            [&](const auto& m) { return m.first == mode; });
            if (known == std::end(kModes))
                return FilterDrawn::kLeftOut;
            step.mode = known->second;
        } else if (step.name == "feComponentTransfer"sv) {
            // The last function given for a channel counts.
            for (CXmlNode f = p.FirstChild(); f; f = f.NextSibling()) {
                if (!f.IsElement())
                    continue;
                const std::string_view channel = FilterLocalName(f);
                const int k = channel == "feFuncR"sv   ? 0
                              : channel == "feFuncG"sv ? 1
                              : channel == "feFuncB"sv ? 2
                              : channel == "feFuncA"sv ? 3
                                                       : -1;
                if (k < 0 || !FilterTransferFunction(f, step.functions[k]))
                    return FilterDrawn::kLeftOut;
            }
        } else if (step.name == "feMorphology"sv) {
            const std::string_view op = FilterTrim(p.Attribute("operator"));
            if (!op.empty() && op != "erode"sv && op != "dilate"sv)
                return FilterDrawn::kLeftOut;
            step.bDilate = op == "dilate"sv;
            if (!FilterNumbers(p.Attribute("radius"), numbers) || numbers.size() > 2)
                return FilterDrawn::kLeftOut;
            step.radiusX = numbers.empty() ? 0.0 : numbers[0];
            step.radiusY = numbers.size() == 2 ? numbers[1] : step.radiusX;
            if (step.radiusX < 0.0 || step.radiusY < 0.0)
                return FilterDrawn::kLeftOut;
        } else if (step.name == "feTile"sv) {
            // (Its tile is its input's subregion, taken below.)
        } else if (step.name == "feImage"sv) {
            // An embedded PNG or JPEG picture, or an element of the drawing.
            std::string_view href = FilterTrim(p.Attribute("xlink:href"));
            if (href.empty())
                href = FilterTrim(p.Attribute("href"));
            if (href.substr(0, 5) == "data:"sv) {
                const size_t comma = href.find(',');
                const std::string_view head = href.substr(5, comma == std::string_view::npos ? 0 : comma - 5);
                if (head != "image/png;base64"sv && head != "image/jpeg;base64"sv && head != "image/jpg;base64"sv)
                    return FilterDrawn::kLeftOut;
                const std::string bytes = QxDecodeSvgBase64(href.substr(comma + 1));
                // (Its pixels count with the pictures' below.)
                if (bytes.empty() || !ReadImageBytesPixels(bytes, step.picture) || step.picture.width <= 0
                    || step.picture.height <= 0)
                    return FilterDrawn::kLeftOut;
                picturePixels += double(step.picture.width) * step.picture.height;
                if (m_fTilePixels + picturePixels > kSvgMostImportTilePixels)
                    return FilterDrawn::kLeftOut;
            } else if (href.size() > 1 && href.front() == '#') {
                const auto target = m_Ids.find(std::string(href.substr(1)));
                // (Not the element itself, nor one that holds it.)
                if (target == m_Ids.end())
                    return FilterDrawn::kLeftOut;
                for (CXmlNode up = node; up; up = up.Parent())
                    if (up == target->second)
                        return FilterDrawn::kLeftOut;
                step.drawn = target->second;
            } else if (QxIsSvgLocalReference(href)) {
                // A picture file in the SVG file's folder (or below it), as
                // an image element reads one.
                const CString folder = SystemPath::FolderOf(m_FileName);
                const CString file =
                    folder.IsEmpty() ? CString(std::string(href).c_str()) : folder + "/" + std::string(href).c_str();
                if (!QxIsImageFileName(file) || !SafeFile::Exists(file) || !ReadImageFilePixels(file, step.picture)
                    || step.picture.width <= 0 || step.picture.height <= 0)
                    return FilterDrawn::kLeftOut;
                picturePixels += double(step.picture.width) * step.picture.height;
                if (m_fTilePixels + picturePixels > kSvgMostImportTilePixels)
                    return FilterDrawn::kLeftOut;
            } else if (!href.empty()) {
                return FilterDrawn::kLeftOut;
            }
        } else if (step.name == "feDropShadow"sv) {
            if (!FilterNumbers(p.Attribute("stdDeviation"), numbers) || numbers.size() > 2)
                return FilterDrawn::kLeftOut;
            step.deviationX = numbers.empty() ? 2.0 : numbers[0];
            step.deviationY = numbers.size() == 2 ? numbers[1] : step.deviationX;
            if (step.deviationX < 0.0 || step.deviationY < 0.0 || !FilterNumber(p, "dx", 2.0, step.dx)
                || !FilterNumber(p, "dy", 2.0, step.dy) || !floodOf(p, step))
                return FilterDrawn::kLeftOut;
        } else if (step.name == "feTurbulence"sv) {
            SvgTurbulence& t = step.turbulence;
            if (!FilterNumbers(p.Attribute("baseFrequency"), numbers) || numbers.size() > 2)
                return FilterDrawn::kLeftOut;
            t.frequencyX = numbers.empty() ? 0.0 : numbers[0];
            t.frequencyY = numbers.size() == 2 ? numbers[1] : t.frequencyX;
            double octaves = 1.0;
            const std::string_view type = FilterTrim(p.Attribute("type"));
            const std::string_view stitch = FilterTrim(p.Attribute("stitchTiles"));
            if (t.frequencyX < 0.0 || t.frequencyY < 0.0 || !FilterNumber(p, "numOctaves", 1.0, octaves)
                || octaves != std::floor(octaves) || !FilterNumber(p, "seed", 0.0, t.seed)
                || (!type.empty() && type != "turbulence"sv && type != "fractalNoise"sv)
                || (!stitch.empty() && stitch != "stitch"sv && stitch != "noStitch"sv))
                return FilterDrawn::kLeftOut;
            t.octaves = static_cast<int>(std::clamp(octaves, 0.0, 1e6));
            t.bFractal = type == "fractalNoise"sv;
            t.bStitch = stitch == "stitch"sv;
        } else if (step.name == "feConvolveMatrix"sv) {
            SvgConvolution& c = step.convolution;
            if (!FilterNumbers(p.Attribute("order"), numbers) || numbers.size() > 2)
                return FilterDrawn::kLeftOut;
            const double orderX = numbers.empty() ? 3.0 : numbers[0];
            const double orderY = numbers.size() == 2 ? numbers[1] : orderX;
            // (No more than 25 a side: each pixel takes all the kernel's.)
            if (orderX != std::floor(orderX) || orderY != std::floor(orderY) || orderX < 1.0 || orderY < 1.0
                || orderX > 25.0 || orderY > 25.0)
                return FilterDrawn::kLeftOut;
            c.orderX = static_cast<int>(orderX);
            c.orderY = static_cast<int>(orderY);
            if (!FilterNumbers(p.Attribute("kernelMatrix"), c.kernel)
                || c.kernel.size() != static_cast<size_t>(c.orderX) * c.orderY)
                return FilterDrawn::kLeftOut;
            double sum = 0.0;
            for (const double k : c.kernel)
                sum += k;
            double targetX = 0.0, targetY = 0.0;
            const std::string_view edge = FilterTrim(p.Attribute("edgeMode"));
            const std::string_view preserve = FilterTrim(p.Attribute("preserveAlpha"));
            if (!FilterNumber(p, "divisor", sum == 0.0 ? 1.0 : sum, c.divisor) || c.divisor == 0.0
                || !FilterNumber(p, "bias", 0.0, c.bias) || !FilterNumber(p, "targetX", c.orderX / 2, targetX)
                || !FilterNumber(p, "targetY", c.orderY / 2, targetY) || targetX != std::floor(targetX)
                || targetY != std::floor(targetY) || targetX < 0.0 || targetX >= c.orderX || targetY < 0.0
                || targetY >= c.orderY
                || (!edge.empty() && edge != "duplicate"sv && edge != "wrap"sv && edge != "none"sv)
                || (!preserve.empty() && preserve != "true"sv && preserve != "false"sv))
                return FilterDrawn::kLeftOut;
            c.targetX = static_cast<int>(targetX);
            c.targetY = static_cast<int>(targetY);
            c.edge = edge == "wrap"sv ? SvgEdgeMode::Wrap : edge == "none"sv ? SvgEdgeMode::None : SvgEdgeMode::Duplicate;
            c.bPreserveAlpha = preserve == "true"sv;
        } else if (step.name == "feDisplacementMap"sv) {
            if (!input(p, "in2", step.in2) || !FilterNumber(p, "scale", 0.0, step.scale))
                return FilterDrawn::kLeftOut;
            for (const auto& [attribute, pChannel] :
                 {std::pair{"xChannelSelector", &step.channelX}, std::pair{"yChannelSelector", &step.channelY}}) {
                const std::string_view v = FilterTrim(p.Attribute(attribute));
                const size_t k = std::string_view("RGBA").find(v);
                if (!v.empty() && (v.size() != 1 || k == std::string_view::npos))
                    return FilterDrawn::kLeftOut;
                *pChannel = v.empty() ? 3 : static_cast<int>(k);
            }
        } else if (step.name == "feDiffuseLighting"sv || step.name == "feSpecularLighting"sv) {
            step.bSpecular = step.name == "feSpecularLighting"sv;
            const std::string color = FilterProperty(p, "lighting-color");
            if (color == "currentColor"sv)
                step.lighting = unclipped.crColor;
            else if (!color.empty() && !QxParseSvgColor(color, step.lighting))
                return FilterDrawn::kLeftOut;
            if (!FilterNumber(p, "surfaceScale", 1.0, step.surfaceScale)
                || !FilterNumber(p, step.bSpecular ? "specularConstant" : "diffuseConstant", 1.0, step.constant)
                || !FilterNumber(p, "specularExponent", 1.0, step.exponent) || step.constant < 0.0
                || !FilterLightOf(p, step.light))
                return FilterDrawn::kLeftOut;
        } else {
            return FilterDrawn::kLeftOut;
        }
        if (const std::string_view result = FilterTrim(p.Attribute("result")); !result.empty())
            named[std::string(result)] = static_cast<int>(steps.size());
        steps.push_back(std::move(step));
    }
    // A filter of no primitives draws nothing.
    if (steps.empty())
        return FilterDrawn::kWhole;
    // Whether a primitive reads the input.
    const auto reads = [&](int source) {
        return std::any_of(steps.begin(), steps.end(), [&](const FilterStep& step) {
            const std::vector<int> inputs = FilterInputs(step);
            return std::find(inputs.begin(), inputs.end(), source) != inputs.end();
        });
    };
    const bool bFillPaint = reads(kFilterFillPaint), bStrokePaint = reads(kFilterStrokePaint);
    const bool bBehind = reads(kFilterBackgroundImage) || reads(kFilterBackgroundAlpha);
    // The nearest container drawn into the same picture that keeps a
    // picture of what is drawn in it (enable-background "new", or "new" and
    // the rectangle of its units that the picture keeps); none where it
    // names no rectangle of some area.
    size_t keeper = m_WalkLevels.size();
    bool bKept = false, bKeptRect = false;
    double kept[4] = {};
    while (bBehind && !bKept && keeper > 0 && m_WalkLevels[keeper - 1].pRaster == m_pRaster) {
        --keeper;
        const std::string value = FilterProperty(m_WalkLevels[keeper].container, "enable-background");
        const std::string_view text = value;
        if (text.substr(0, 3) != "new"sv || (text.size() > 3 && !std::isspace(static_cast<unsigned char>(text[3]))))
            continue;
        std::vector<double> numbers;
        if (!FilterNumbers(text.substr(3), numbers)
            || (!numbers.empty() && (numbers.size() != 4 || !(numbers[2] > 0.0) || !(numbers[3] > 0.0))))
            break;
        bKept = true;
        bKeptRect = !numbers.empty();
        if (bKeptRect)
            std::copy(numbers.begin(), numbers.end(), kept);
    }
    // The filter's region in the element's coordinates: by default a tenth
    // of its box (or of the viewport) more on each side.
    double box[4] = {1e300, 1e300, -1e300, -1e300};
    // (A text's box is that of its letters' outlines.)
    // (A pattern's tile in a paint the filter reads is placed by it too.)
    if ((bBoxUnits || bBoxPrimitives || bFillPaint || bStrokePaint)
        && !(name == "text"sv ? TextBox(node, unclipped, box) : ElementBox(node, CMatrix(), box, 0)))
        return FilterDrawn::kLeftOut;
    const double bw = box[2] - box[0], bh = box[3] - box[1];
    double region[4];
    const char* const kRegion[] = {"x", "y", "width", "height"};
    const double kDefaults[] = {-0.1, -0.1, 1.2, 1.2};
    for (int i = 0; i < 4; ++i) {
        const bool bX = i % 2 == 0;
        if (bBoxUnits) {
            double v = kDefaults[i];
            const std::string_view text = FilterTrim(giving(kRegion[i]).Attribute(kRegion[i]));
            if (!text.empty()) {
                if (!CSvgTokenizer::ParseLeadingNumber(text, v))
                    return FilterDrawn::kLeftOut;
                if (text.back() == '%')
                    v /= 100.0;
            }
            region[i] = (i < 2 ? box[i] : 0.0) + v * (bX ? bw : bh);
        } else {
            const double size = bX ? m_fViewportWidth : m_fViewportHeight;
            region[i] = Length(giving(kRegion[i]), kRegion[i], unclipped, bX ? SvgAxis::X : SvgAxis::Y,
                               kDefaults[i] * size);
        }
    }
    // A region of no area draws nothing.
    if (!(region[2] > 0.0) || !(region[3] > 0.0))
        return FilterDrawn::kWhole;
    const double whole[4] = {region[0], region[1], region[0] + region[2], region[1] + region[3]};

    // Each primitive's subregion: by default the region, or the union of
    // its inputs' when all are results before it; what it gives of x, y,
    // width and height in the primitives' units in its place; within the
    // region.
    for (FilterStep& step : steps) {
        const std::vector<int> inputs = FilterInputs(step);
        const bool bWhole = step.name == "feTile"sv || inputs.empty()
                            || std::any_of(inputs.begin(), inputs.end(), [](int at) { return at < 0; });
        double sub[4] = {whole[0], whole[1], whole[2], whole[3]};
        if (!bWhole) {
            sub[0] = sub[1] = 1e300;
            sub[2] = sub[3] = -1e300;
            for (const int at : inputs)
                for (int i = 0; i < 4; ++i)
                    sub[i] = i < 2 ? std::min(sub[i], steps[static_cast<size_t>(at)].sub[i])
                                   : std::max(sub[i], steps[static_cast<size_t>(at)].sub[i]);
        }
        double given[4] = {sub[0], sub[1], sub[2] - sub[0], sub[3] - sub[1]};
        for (int i = 0; i < 4; ++i) {
            if (!step.node.HasAttribute(kRegion[i]))
                continue;
            const bool bX = i % 2 == 0;
            if (bBoxPrimitives) {
                double v = 0.0;
                const std::string_view text = FilterTrim(step.node.Attribute(kRegion[i]));
                if (!CSvgTokenizer::ParseLeadingNumber(text, v) || !std::isfinite(v))
                    return FilterDrawn::kLeftOut;
                if (!text.empty() && text.back() == '%')
                    v /= 100.0;
                given[i] = (i < 2 ? box[i] : 0.0) + v * (bX ? bw : bh);
            } else {
                given[i] = Length(step.node, kRegion[i], unclipped, bX ? SvgAxis::X : SvgAxis::Y, given[i]);
            }
        }
        std::copy(given, given + 4, step.place);
        step.sub[0] = std::max(given[0], whole[0]);
        step.sub[1] = std::max(given[1], whole[1]);
        step.sub[2] = std::min(given[0] + std::max(given[2], 0.0), whole[2]);
        step.sub[3] = std::min(given[1] + std::max(given[3], 0.0), whole[3]);
        if (!(step.sub[2] > step.sub[0]) || !(step.sub[3] > step.sub[1]))
            step.sub[2] = step.sub[0], step.sub[3] = step.sub[1];
        step.bSubregion = step.sub[0] > whole[0] || step.sub[1] > whole[1] || step.sub[2] < whole[2]
                          || step.sub[3] < whole[3];
    }
    // A last primitive that lays the element over what came before draws
    // it as it stands: the picture is what lies below it (unless the
    // primitive's subregion would cut the element).
    FilterStep& last = steps.back();
    bool bBelow = false;
    if (last.bSubregion) {
        // (Drawn whole.)
    } else if (last.name == "feMerge"sv && !last.merged.empty() && last.merged.back() == kFilterSourceGraphic) {
        last.merged.pop_back();
        bBelow = true;
    } else if (last.in == kFilterSourceGraphic
               && ((last.name == "feComposite"sv && last.op == SvgCompositeOperator::Over)
                   || (last.name == "feBlend"sv && last.mode == SvgBlendMode::Normal))) {
        last.name = "feMerge"sv;
        last.merged = {last.in2};
        bBelow = true;
    } else if (last.name == "feDropShadow"sv && last.in == kFilterSourceGraphic) {
        last.bShadowAlone = true;
        bBelow = true;
    }
    // An upright element's picture lies in the pixels of the key frame (or
    // of the picture it is drawn into); a turned or skewed one's in its own
    // units, the picture placed under its transform, so that each primitive
    // works along the element's own axes as it would upright.
    const CMatrix& toTarget = unclipped.matrix;
    const bool bUpright = (toTarget.m12 == 0.0f && toTarget.m21 == 0.0f) || (toTarget.m11 == 0.0f && toTarget.m22 == 0.0f);

    // Its corners where the element draws, and the pixels of its box there:
    // a pixel a unit, fewer where the picture would pass the bounds.
    double corners[4][2] = {{region[0], region[1]},
                            {region[0] + region[2], region[1]},
                            {region[0] + region[2], region[1] + region[3]},
                            {region[0], region[1] + region[3]}};
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
    for (auto& c : corners) {
        QxMapPoint(toTarget, c[0], c[1]);
        if (!(std::fabs(c[0]) <= kSvgMostCoordinate && std::fabs(c[1]) <= kSvgMostCoordinate))
            return FilterDrawn::kLeftOut;
        left = std::min(left, c[0]), right = std::max(right, c[0]);
        top = std::min(top, c[1]), bottom = std::max(bottom, c[1]);
    }
    // Unturned: the region's box in whole units of the key frame. Turned:
    // the region itself, a unit of the element as long as the key frame
    // takes it on each axis.
    const double unitWidth = std::hypot(double(toTarget.m11), double(toTarget.m12));
    const double unitHeight = std::hypot(double(toTarget.m21), double(toTarget.m22));
    double spanX = 0.0, spanY = 0.0;
    if (bUpright) {
        left = std::floor(left), top = std::floor(top);
        right = std::max(std::ceil(right), left + 1.0), bottom = std::max(std::ceil(bottom), top + 1.0);
        spanX = right - left, spanY = bottom - top;
    } else {
        const double det = double(toTarget.m11) * toTarget.m22 - double(toTarget.m12) * toTarget.m21;
        if (!(std::fabs(det) > 1e-12))
            return FilterDrawn::kLeftOut;
        spanX = std::max(region[2] * unitWidth, 1.0), spanY = std::max(region[3] * unitHeight, 1.0);
    }
    double scale = std::min({1.0, kSvgMostTileSide / spanX, kSvgMostTileSide / spanY,
                             std::sqrt(kSvgMostTilePixels / (spanX * spanY))});
    const int W = std::max(1, static_cast<int>(std::ceil(spanX * scale)));
    const int H = std::max(1, static_cast<int>(std::ceil(spanY * scale)));
    // The pictures of the element and of each primitive's result count, and
    // those of the subregions that cut them, of the elements images draw
    // and of the images' own pictures; those a drop shadow or a cut to an
    // edge mode makes on the way; and a convolution or noise as many more
    // as its work per pixel is that of a picture's (a 3 x 3 kernel or four
    // octaves).
    double extra = 0.0;
    for (const FilterStep& step : steps) {
        extra += (step.bSubregion ? 1.0 : 0.0) + (step.drawn || step.picture.width > 0 ? 1.0 : 0.0);
        if (step.name == "feDropShadow"sv)
            extra += 3.0;
        else if (step.name == "feGaussianBlur"sv && step.edge != SvgEdgeMode::None)
            extra += 1.0;
        else if (step.name == "feConvolveMatrix"sv)
            extra += 1.0 + double(step.convolution.orderX) * step.convolution.orderY / 9.0;
        else if (step.name == "feTurbulence"sv)
            extra += std::min(step.turbulence.octaves, 24) / 4.0;
    }
    extra += (bFillPaint ? 1.0 : 0.0) + (bStrokePaint ? 1.0 : 0.0) + (bBehind ? 2.0 : 0.0);
    const double pixels = double(W) * H * (double(steps.size() + 1) + extra) + picturePixels;
    if (m_fTilePixels + pixels > kSvgMostImportTilePixels)
        return FilterDrawn::kLeftOut;
    // What lies behind is drawn again: within the bounds of elements and of
    // their work over pictures' pixels (once past them, no more is drawn).
    if (bKept) {
        const double allowed = std::min(double(kSvgMostBehindElements - m_nBehindElements),
                                        std::floor((kSvgMostBehindWork - m_fBehindWork) / (double(W) * H)));
        long count = 0;
        for (size_t i = keeper; i < m_WalkLevels.size() && count <= allowed; ++i)
            count += FilterElementsBefore(m_WalkLevels[i].container, m_WalkLevels[i].child,
                                          static_cast<long>(std::max(allowed, 0.0)) - count);
        if (count > allowed) {
            m_nBehindElements = kSvgMostBehindElements;
            return FilterDrawn::kLeftOut;
        }
        m_nBehindElements += count;
        m_fBehindWork += double(count) * W * H;
    }
    m_fTilePixels += pixels;
    // The element's units to the picture's pixels, and those to where the
    // element draws.
    CMatrix toPixels, pixelsToTarget;
    if (bUpright) {
        toPixels = QxMatrixThen(toTarget, QxSvgAffine(scale, 0, 0, scale, -left * scale, -top * scale));
        pixelsToTarget = QxSvgAffine(1.0 / scale, 0, 0, 1.0 / scale, left, top);
    } else {
        const double sx = unitWidth * scale, sy = unitHeight * scale;
        toPixels = QxSvgAffine(sx, 0, 0, sy, -region[0] * sx, -region[1] * sy);
        pixelsToTarget = QxMatrixThen(QxSvgAffine(1.0 / sx, 0, 0, 1.0 / sy, region[0], region[1]), toTarget);
    }

    // Draws into the picture what draw draws there; with bSilent what it
    // meets is neither said nor counted.
    const auto drawInto = [&](CSvgRaster& raster, bool bSilent, const auto& draw) {
        CSvgRaster* pOuter = m_pRaster;
        const std::shared_ptr<const SvgClipRegion> outerArea = m_pRasterClipArea;
        const bool bOuterRect = m_bRasterClipRect;
        double outerRect[4];
        std::copy(m_RasterClipRect, m_RasterClipRect + 4, outerRect);
        m_pRaster = &raster;
        m_pRasterClipArea.reset();
        m_bRasterClipRect = false;
        int* const counts[] = {&m_nImages, &m_nClipped, &m_nMasked, &m_nMarked, &m_nPatterns, &m_nForeign,
                               &m_nFlowed, &m_nFiltered, &m_nFadesApproximated, &m_nClipsApproximated,
                               &m_nMasksApproximated, &m_nPatternsApproximated};
        bool* const said[] = {&m_bTooMany, &m_bTooDeep, &m_bUsesTooDeep, &m_bOutOfRange, &m_bMarkersTooDeep};
        int countsBefore[std::size(counts)];
        bool saidBefore[std::size(said)];
        for (size_t i = 0; i < std::size(counts); ++i)
            countsBefore[i] = *counts[i];
        for (size_t i = 0; i < std::size(said); ++i)
            saidBefore[i] = *said[i];
        const bool bQuiet = m_bQuiet;
        m_bQuiet = m_bQuiet || bSilent;
        ++m_nFilterDepth;
        draw();
        --m_nFilterDepth;
        m_bQuiet = bQuiet;
        if (bSilent) {
            for (size_t i = 0; i < std::size(counts); ++i)
                *counts[i] = countsBefore[i];
            for (size_t i = 0; i < std::size(said); ++i)
                *said[i] = saidBefore[i];
        }
        m_pRaster = pOuter;
        m_pRasterClipArea = outerArea;
        m_bRasterClipRect = bOuterRect;
        std::copy(outerRect, outerRect + 4, m_RasterClipRect);
    };

    // The element drawn into the picture as it stands, before its clip,
    // its mask and its opacity, which take the filter's picture. When the
    // element is drawn again over the picture, that drawing says and
    // counts what it meets; this one says nothing.
    // (The element's style in the picture, before them.)
    const auto inPicture = [&] {
        Style inner = unclipped;
        inner.matrix = toPixels;
        inner.opacity = 1.0;
        inner.bClip = false;
        inner.pRegion.reset();
        inner.clipUrl.clear();
        inner.maskUrl.clear();
        inner.filterUrl.clear();
        return inner;
    };
    CSvgRaster source(W, H);
    {
        Style inner = inPicture();
        drawInto(source, bBelow, [&] {
            const Style parent = inner;
            DrawElementContent(node, name, inner, parent, depth);
        });
    }

    // The primitives on it, lengths of the element's units (or of its box)
    // as the picture's pixels take them.
    const double unitX = std::hypot(double(toPixels.m11), double(toPixels.m12));
    const double unitY = std::hypot(double(toPixels.m21), double(toPixels.m22));
    const double lengthX = bBoxPrimitives ? bw : 1.0, lengthY = bBoxPrimitives ? bh : 1.0;
    const SvgFilterImage graphic = QxSvgFilterImageOf(source);
    // The element's fill (or stroke) paint over the whole region, as its
    // shapes are painted here: a colour, a gradient as it runs over the
    // element's box, a pattern's tile repeated from where that box places
    // it; at the fill's (or the stroke's) opacity, and nothing where it
    // paints none.
    const auto paintOf = [&](bool bStroke) {
        CSvgRaster paint(W, H);
        Style p = inPicture();
        p.markerStart.clear();
        p.markerMid.clear();
        p.markerEnd.clear();
        p.pDashes.reset();
        p.bEvenOdd = false;
        p.bStroke = false;
        if (bStroke) {
            p.bFill = unclipped.bStroke;
            p.crFill = unclipped.crStroke;
            p.fillUrl = unclipped.strokeUrl;
            p.fillOpacity = unclipped.strokeOpacity;
        }
        if (!p.bFill)
            return QxSvgFilterImageOf(paint);
        const auto rectangle = [](double x0, double y0, double x1, double y1) {
            SvgOutline o;
            o.bClosed = true;
            for (const auto& [x, y] : {std::pair{x0, y0}, std::pair{x1, y0}, std::pair{x1, y1}, std::pair{x0, y1}}) {
                SvgVertex v;
                v.x = x;
                v.y = y;
                v.bRestart = o.vertices.empty();
                o.vertices.push_back(v);
            }
            return o;
        };
        std::vector<SvgOutline> area = {rectangle(whole[0], whole[1], whole[2], whole[3])};
        const auto named = p.fillUrl.empty() ? m_Ids.end() : m_Ids.find(p.fillUrl);
        const Gradient* pGradient = p.fillUrl.empty() ? nullptr : FindGradient(p.fillUrl);
        drawInto(paint, true, [&] {
            std::vector<QxOutlineVertex> points;
            for (const SvgVertex& v : area.front().vertices) {
                double x = v.x, y = v.y;
                QxMapPoint(toPixels, x, y);
                QxOutlineVertex point;
                point.x = static_cast<float>(x);
                point.y = static_cast<float>(y);
                point.bRestart = v.bRestart;
                points.push_back(point);
            }
            // A gradient runs over the element's box, as in its fill.
            SetRasterClip(p);
            if (named != m_Ids.end() && FilterLocalName(CXmlNode(named->second)) == "pattern"sv) {
                FillWithNestedPattern(CXmlNode(named->second), {rectangle(box[0], box[1], box[2], box[3])}, p,
                                      points);
            } else if (!pGradient
                       || !FillGradientInRaster(*pGradient, rectangle(box[0], box[1], box[2], box[3]), points, p,
                                                p.fillOpacity * p.opacity)) {
                AddOutlineShapes(area, p, std::string());
            }
        });
        return QxSvgFilterImageOf(paint);
    };
    const SvgFilterImage fillPaint = bFillPaint ? paintOf(false) : SvgFilterImage();
    const SvgFilterImage strokePaint = bStrokePaint ? paintOf(true) : SvgFilterImage();
    // What lies behind the element within the container that keeps it: the
    // children before it of that container and of the containers between,
    // drawn as the import draws them into a picture, their opacities within
    // that container's, and nothing past its rectangle. Nothing where no
    // container of the same picture keeps one.
    const auto behindOf = [&]() {
        CSvgRaster picture(W, H);
        if (!bKept)
            return QxSvgFilterImageOf(picture);
        CMatrix targetToPixels = pixelsToTarget;
        targetToPixels.Invert();
        const double outer = m_WalkLevels[keeper].pStyle->opacity;
        const long drawnBefore = m_nElementsDrawn;
        const std::string lastId = m_LastId;
        drawInto(picture, true, [&] {
            const size_t levels = m_WalkLevels.size();
            for (size_t i = keeper; i < levels; ++i) {
                // (Copied: drawing pushes levels of its own.)
                const WalkLevel level = m_WalkLevels[i];
                Style within = *level.pStyle;
                within.matrix = QxMatrixThen(within.matrix, targetToPixels);
                within.opacity = outer > 0.0 ? within.opacity / outer : 0.0;
                within.bClip = false;
                within.pRegion.reset();
                for (CXmlNode c = level.container.FirstChild(); c && c != level.child; c = c.NextSibling())
                    Walk(c, within, depth);
            }
        });
        m_nElementsDrawn = drawnBefore;
        m_LastId = lastId;
        SvgFilterImage image = QxSvgFilterImageOf(picture);
        if (bKeptRect) {
            // Nothing of it past the rectangle.
            FilterKeepWithin(image, QxMatrixThen(m_WalkLevels[keeper].pStyle->matrix, targetToPixels),
                             {kept[0], kept[1], kept[0] + kept[2], kept[1] + kept[3]});
        }
        return image;
    };
    const SvgFilterImage behind = bBehind ? behindOf() : SvgFilterImage();
    const SvgFilterImage behindAlpha = bBehind ? QxSvgFilterAlpha(behind) : SvgFilterImage();
    std::vector<SvgFilterImage> results;
    results.reserve(steps.size());
    const auto take = [&](int at, bool bLinear) {
        SvgFilterImage image = at == kFilterSourceAlpha    ? QxSvgFilterAlpha(graphic)
                               : at == kFilterSourceGraphic ? graphic
                               : at == kFilterFillPaint     ? fillPaint
                               : at == kFilterStrokePaint   ? strokePaint
                               : at == kFilterBackgroundImage ? behind
                               : at == kFilterBackgroundAlpha ? behindAlpha
                                                            : results[static_cast<size_t>(at)];
        image.ToSpace(bLinear);
        return image;
    };
    // A subregion in whole pixels (left, top, width, height).
    const auto pixelRect = [&](const double* sub, int rect[4]) {
        double x0 = sub[0], y0 = sub[1], x1 = sub[2], y1 = sub[3];
        QxMapPoint(toPixels, x0, y0);
        QxMapPoint(toPixels, x1, y1);
        const auto whole = [](double v) { return static_cast<int>(std::lround(std::clamp(v, -1e8, 1e8))); };
        rect[0] = whole(std::min(x0, x1));
        rect[1] = whole(std::min(y0, y1));
        rect[2] = whole(std::max(x0, x1)) - rect[0];
        rect[3] = whole(std::max(y0, y1)) - rect[1];
    };
    // A point in the primitives' units where it is in the picture's pixels,
    // and a height there.
    const auto pixelPoint = [&](double& x, double& y) {
        if (bBoxPrimitives) {
            x = box[0] + x * bw;
            y = box[1] + y * bh;
        }
        QxMapPoint(toPixels, x, y);
    };
    const double unitZ = (bBoxPrimitives ? std::sqrt((bw * bw + bh * bh) / 2.0) : 1.0) * (unitX + unitY) / 2.0;
    for (const FilterStep& step : steps) {
        SvgFilterImage out;
        if (step.name == "feGaussianBlur"sv) {
            if (step.edge == SvgEdgeMode::None) {
                out = QxSvgFilterBlur(take(step.in, step.bLinear), step.deviationX * lengthX * unitX,
                                      step.deviationY * lengthY * unitY);
            } else {
                // What lies past the subregion's edges read as the mode says.
                int rect[4];
                pixelRect(step.sub, rect);
                out = QxSvgFilterBlurWithin(take(step.in, step.bLinear), step.deviationX * lengthX * unitX,
                                            step.deviationY * lengthY * unitY, step.edge, rect);
            }
        } else if (step.name == "feDropShadow"sv) {
            // The input's alpha blurred, moved, flooded in the colour and
            // laid under the input (unless the element is drawn over it as
            // it stands).
            const SvgFilterImage source = take(step.in, step.bLinear);
            SvgFilterImage shadow = QxSvgFilterBlur(QxSvgFilterAlpha(source), step.deviationX * lengthX * unitX,
                                                    step.deviationY * lengthY * unitY);
            const double ux = step.dx * lengthX, uy = step.dy * lengthY;
            const double most = double(W) + H;
            const auto within = [most](double v) { return std::isfinite(v) ? std::clamp(v, -most, most) : most; };
            shadow = QxSvgFilterOffset(shadow, static_cast<int>(std::lround(within(toPixels.m11 * ux + toPixels.m21 * uy))),
                                       static_cast<int>(std::lround(within(toPixels.m12 * ux + toPixels.m22 * uy))));
            shadow = QxSvgFilterComposite(QxSvgFilterFlood(W, H, step.flood, step.floodOpacity, step.bLinear), shadow,
                                          SvgCompositeOperator::In, nullptr);
            out = step.bShadowAlone ? std::move(shadow)
                                    : QxSvgFilterComposite(source, shadow, SvgCompositeOperator::Over, nullptr);
        } else if (step.name == "feTurbulence"sv) {
            // Each pixel's corner in the element's units.
            const double det = double(toPixels.m11) * toPixels.m22 - double(toPixels.m12) * toPixels.m21;
            if (det != 0.0 && std::isfinite(det)) {
                const double a = toPixels.m22 / det, b = -toPixels.m12 / det, c = -toPixels.m21 / det,
                             d = toPixels.m11 / det;
                const double toUnits[6] = {a, b, c, d, -(a * toPixels.dx + c * toPixels.dy),
                                           -(b * toPixels.dx + d * toPixels.dy)};
                // Its tile the subregion.
                SvgTurbulence t = step.turbulence;
                t.tile[0] = step.sub[0];
                t.tile[1] = step.sub[1];
                t.tile[2] = step.sub[2] - step.sub[0];
                t.tile[3] = step.sub[3] - step.sub[1];
                out = QxSvgFilterTurbulence(W, H, t, toUnits, step.bLinear);
            } else {
                out = SvgFilterImage(W, H, step.bLinear);
            }
        } else if (step.name == "feConvolveMatrix"sv) {
            int rect[4];
            pixelRect(step.sub, rect);
            out = QxSvgFilterConvolve(take(step.in, step.bLinear), step.convolution, rect);
        } else if (step.name == "feDisplacementMap"sv) {
            // The scale a length of the primitives' units, as the picture
            // takes it on each axis.
            const double sx = step.scale * lengthX, sy = step.scale * lengthY;
            const double scale[4] = {toPixels.m11 * sx, toPixels.m12 * sx, toPixels.m21 * sy, toPixels.m22 * sy};
            bool bFinite = true;
            for (const double v : scale)
                bFinite = bFinite && std::isfinite(v) && std::fabs(v) < 1e7;
            out = bFinite ? QxSvgFilterDisplace(take(step.in, step.bLinear), take(step.in2, step.bLinear), scale,
                                                step.channelX, step.channelY)
                          : SvgFilterImage(W, H, step.bLinear);
        } else if (step.name == "feDiffuseLighting"sv || step.name == "feSpecularLighting"sv) {
            SvgLight light = step.light;
            pixelPoint(light.x, light.y);
            pixelPoint(light.atX, light.atY);
            light.z *= unitZ;
            light.atZ *= unitZ;
            out = QxSvgFilterLighting(take(step.in, step.bLinear), light, step.lighting, step.surfaceScale,
                                      step.bSpecular, step.constant, step.exponent);
        } else if (step.name == "feOffset"sv) {
            const double ux = step.dx * lengthX, uy = step.dy * lengthY;
            // (A move past the picture's size leaves nothing of it.)
            const double most = double(W) + H;
            const auto within = [most](double v) { return std::isfinite(v) ? std::clamp(v, -most, most) : most; };
            const double px = within(toPixels.m11 * ux + toPixels.m21 * uy);
            const double py = within(toPixels.m12 * ux + toPixels.m22 * uy);
            out = QxSvgFilterOffset(take(step.in, step.bLinear), static_cast<int>(std::lround(px)),
                                    static_cast<int>(std::lround(py)));
        } else if (step.name == "feFlood"sv) {
            out = QxSvgFilterFlood(W, H, step.flood, step.floodOpacity, step.bLinear);
        } else if (step.name == "feColorMatrix"sv) {
            out = QxSvgFilterColorMatrix(take(step.in, step.bLinear), step.matrix);
        } else if (step.name == "feComposite"sv) {
            out = QxSvgFilterComposite(take(step.in, step.bLinear), take(step.in2, step.bLinear), step.op, step.k);
        } else if (step.name == "feBlend"sv) {
            out = QxSvgFilterBlend(take(step.in, step.bLinear), take(step.in2, step.bLinear), step.mode);
        } else if (step.name == "feComponentTransfer"sv) {
            out = QxSvgFilterComponentTransfer(take(step.in, step.bLinear), step.functions);
        } else if (step.name == "feMorphology"sv) {
            // (No more than the picture's size; a radius of nothing leaves the
            // input as it is.)
            const auto pixelsOf = [&](double r, double length, double unit, int most) {
                const double v = r * length * unit;
                return std::isfinite(v) ? static_cast<int>(std::lround(std::min(v, double(most)))) : most;
            };
            out = take(step.in, step.bLinear);
            if (step.radiusX > 0.0 && step.radiusY > 0.0)
                out = QxSvgFilterMorphology(out, pixelsOf(step.radiusX, lengthX, unitX, W),
                                            pixelsOf(step.radiusY, lengthY, unitY, H), step.bDilate);
        } else if (step.name == "feTile"sv) {
            // The input's subregion, in whole pixels.
            const double* tile = step.in >= 0 ? steps[static_cast<size_t>(step.in)].sub : whole;
            double x0 = tile[0], y0 = tile[1], x1 = tile[2], y1 = tile[3];
            QxMapPoint(toPixels, x0, y0);
            QxMapPoint(toPixels, x1, y1);
            const int l = static_cast<int>(std::lround(std::min(x0, x1))), t = static_cast<int>(std::lround(std::min(y0, y1)));
            out = QxSvgFilterTile(take(step.in, step.bLinear), l, t,
                                  static_cast<int>(std::lround(std::max(x0, x1))) - l,
                                  static_cast<int>(std::lround(std::max(y0, y1))) - t);
        } else if (step.name == "feImage"sv) {
            CSvgRaster image(W, H);
            if (step.picture.width > 0) {
                // The picture into its subregion as given, scaled uniformly
                // and centred unless preserveAspectRatio says otherwise.
                const double pw = step.picture.width, ph = step.picture.height;
                const double w = step.place[2], h = step.place[3];
                double sx = w / pw, sy = h / ph, ox = step.place[0], oy = step.place[1];
                const std::string_view aspect = FilterTrim(step.node.Attribute("preserveAspectRatio"));
                if (aspect.substr(0, 4) != "none"sv) {
                    const double f = aspect.find("slice") != std::string_view::npos ? std::max(sx, sy) : std::min(sx, sy);
                    const auto align = [&](std::string_view axis) {
                        return aspect.find(std::string(axis) + "Min") != std::string_view::npos   ? 0.0
                               : aspect.find(std::string(axis) + "Max") != std::string_view::npos ? 1.0
                                                                                                : 0.5;
                    };
                    ox += (w - pw * f) * align("x");
                    oy += (h - ph * f) * align("Y");
                    sx = sy = f;
                }
                const CMatrix m = QxMatrixThen(QxSvgAffine(sx, 0, 0, sy, ox, oy), toPixels);
                const double matrix[6] = {m.m11, m.m12, m.m21, m.m22, m.dx, m.dy};
                image.DrawPicture(step.picture.colors.data(), step.picture.alpha.data(), step.picture.width,
                                  step.picture.height, matrix, 1.0);
            } else if (step.drawn) {
                // The element as a use of it would draw it in the filtered
                // element's units.
                Style base;
                base.matrix = toPixels;
                drawInto(image, true, [&] { Walk(step.drawn, base, depth + 1); });
            }
            out = QxSvgFilterImageOf(image);
            out.ToSpace(step.bLinear);
        } else {
            std::vector<SvgFilterImage> layers;
            for (const int at : step.merged)
                layers.push_back(take(at, step.bLinear));
            std::vector<const SvgFilterImage*> order;
            for (const SvgFilterImage& layer : layers)
                order.push_back(&layer);
            out = QxSvgFilterMerge(order, W, H, step.bLinear);
        }
        if (step.bSubregion) {
            // Nothing of it past its subregion.
            FilterKeepWithin(out, toPixels, {step.sub[0], step.sub[1], step.sub[2], step.sub[3]});
        }
        results.push_back(std::move(out));
    }
    SvgFilterImage painted = std::move(results.back());
    painted.ToSpace(false);
    const FilterDrawn drawn = bBelow ? FilterDrawn::kBelow : FilterDrawn::kWhole;
    if (painted.IsEmpty())
        return drawn;
    std::vector<DWORD> colors;
    std::vector<BYTE> alpha;
    QxSvgFilterColors(painted, colors, alpha);
    if (m_pRaster) {
        // Into the picture being drawn, under its clip (a turned picture's
        // last pixels as much as the region covers them).
        if (!bUpright) {
            const double coverX = spanX * scale - (W - 1), coverY = spanY * scale - (H - 1);
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    const double f = (x == W - 1 ? coverX : 1.0) * (y == H - 1 ? coverY : 1.0);
                    if (f < 1.0)
                        alpha[static_cast<size_t>(y) * W + x] =
                            static_cast<BYTE>(std::lround(alpha[static_cast<size_t>(y) * W + x] * std::max(f, 0.0)));
                }
        }
        const double matrix[6] = {pixelsToTarget.m11, pixelsToTarget.m12, pixelsToTarget.m21,
                                  pixelsToTarget.m22, pixelsToTarget.dx,  pixelsToTarget.dy};
        SetRasterClip(clipped);
        m_pRaster->DrawPicture(colors.data(), alpha.data(), W, H, matrix, clipped.opacity);
        return drawn;
    }
    // Into the key frame: the pixels that show, a rectangle of them.
    int x0 = W, y0 = H, x1 = -1, y1 = -1;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (alpha[static_cast<size_t>(y) * W + x]) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 < x0)
        return drawn;
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    std::vector<DWORD> shownColors(static_cast<size_t>(w) * h);
    std::vector<BYTE> shownAlpha(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t from = static_cast<size_t>(y + y0) * W + (x + x0), to = static_cast<size_t>(y) * w + x;
            shownColors[to] = colors[from];
            shownAlpha[to] = alpha[from];
        }
    CShapeBitmap* pBitmap = PictureOfPixels(shownColors, shownAlpha, w, h);
    if (!pBitmap)
        return FilterDrawn::kLeftOut;
    // (A turned picture's last pixels reach past the region: its outline
    // ends where the region does.)
    const CMatrix m = bUpright ? QxSvgAffine(1.0 / scale, 0, 0, 1.0 / scale, left + x0 / scale, top + y0 / scale)
                               : QxMatrixThen(QxSvgAffine(1, 0, 0, 1, x0, y0), pixelsToTarget);
    const double shownW = bUpright ? w : std::min(double(w), spanX * scale - x0);
    const double shownH = bUpright ? h : std::min(double(h), spanY * scale - y0);
    std::vector<QxOutlineVertex> rectangle(4);
    const double px[4] = {0, shownW, shownW, 0}, py[4] = {0, 0, shownH, shownH};
    for (int i = 0; i < 4; ++i) {
        double cx = px[i], cy = py[i];
        QxMapPoint(m, cx, cy);
        rectangle[i].x = static_cast<float>(cx);
        rectangle[i].y = static_cast<float>(cy);
    }
    AddPictureShape(pBitmap, rectangle, m, clipped);
    return drawn;
}
