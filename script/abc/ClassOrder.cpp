// The player's classes of the class registry and the definition order of
// the movie's classes.
#include "script/abc/ClassOrder.h"

#include "platform/String.h"
#include "script/as3/ClassHierarchy.h"
#include "script/as3/SymbolHolder.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr const char* kEvents = "flash.events";
constexpr const char* kDisplay = "flash.display";
constexpr const char* kMedia = "flash.media";
constexpr const char* kNet = "flash.net";
constexpr const char* kFilters = "flash.filters";

// Grouped by base class.
const QxBuiltinAS3Class kBuiltinClasses[] = {
    {"EventDispatcher", kEvents, "", ""},

    {"DisplayObject", kDisplay, "EventDispatcher", kEvents},
    {"LoaderInfo", kDisplay, "EventDispatcher", kEvents},
    {"Microphone", kMedia, "EventDispatcher", kEvents},
    {"SoundChannel", kMedia, "EventDispatcher", kEvents},
    {"Camera", kMedia, "EventDispatcher", kEvents},
    {"Sound", kMedia, "EventDispatcher", kEvents},
    {"NetConnection", kNet, "EventDispatcher", kEvents},
    {"FileReference", kNet, "EventDispatcher", kEvents},
    {"FileReferenceList", kNet, "EventDispatcher", kEvents},
    {"LocalConnection", kNet, "EventDispatcher", kEvents},
    {"NetStream", kNet, "EventDispatcher", kEvents},
    {"SharedObject", kNet, "EventDispatcher", kEvents},
    {"Socket", kNet, "EventDispatcher", kEvents},
    {"URLLoader", kNet, "EventDispatcher", kEvents},
    {"URLStream", kNet, "EventDispatcher", kEvents},
    {"URLVariables", kNet, "EventDispatcher", kEvents},
    {"PrintJob", "flash.printing", "EventDispatcher", kEvents},
    {"StyleSheet", "flash.text", "EventDispatcher", kEvents},
    {"ContextMenu", "flash.ui", "EventDispatcher", kEvents},
    {"ContextMenuItem", "flash.ui", "EventDispatcher", kEvents},
    {"Timer", "flash.utils", "EventDispatcher", kEvents},

    {"InteractiveObject", kDisplay, "DisplayObject", kDisplay},
    {"Bitmap", kDisplay, "DisplayObject", kDisplay},
    {"Shape", kDisplay, "DisplayObject", kDisplay},
    {"Video", kMedia, "DisplayObject", kDisplay},

    {"DisplayObjectContainer", kDisplay, "InteractiveObject", kDisplay},
    {"SimpleButton", kDisplay, "InteractiveObject", kDisplay},

    {"Sprite", kDisplay, "DisplayObjectContainer", kDisplay},
    {"Loader", kDisplay, "DisplayObjectContainer", kDisplay},
    {"Stage", kDisplay, "DisplayObjectContainer", kDisplay},

    {"MovieClip", kDisplay, "Sprite", kDisplay},

    {"XMLDocument", "flash.xml", "XMLNode", "flash.xml"},

    {"ActivityEvent", kEvents, "Event", kEvents},
    {"ContextMenuEvent", kEvents, "Event", kEvents},
    {"FocusEvent", kEvents, "Event", kEvents},
    {"HTTPStatusEvent", kEvents, "Event", kEvents},
    {"KeyboardEvent", kEvents, "Event", kEvents},
    {"TimerEvent", kEvents, "Event", kEvents},
    {"SyncEvent", kEvents, "Event", kEvents},
    {"StatusEvent", kEvents, "Event", kEvents},
    {"ProgressEvent", kEvents, "Event", kEvents},
    {"NetStatusEvent", kEvents, "Event", kEvents},
    {"MouseEvent", kEvents, "Event", kEvents},
    {"TextEvent", kEvents, "Event", kEvents},

    {"DataEvent", kEvents, "TextEvent", kEvents},
    {"ErrorEvent", kEvents, "TextEvent", kEvents},
    {"IMEEvent", kEvents, "TextEvent", kEvents},

    {"IOErrorEvent", kEvents, "ErrorEvent", kEvents},
    {"SecurityErrorEvent", kEvents, "ErrorEvent", kEvents},

    {"BevelFilter", kFilters, "BitmapFilter", kFilters},
    {"DropShadowFilter", kFilters, "BitmapFilter", kFilters},
    {"ConvolutionFilter", kFilters, "BitmapFilter", kFilters},
    {"GlowFilter", kFilters, "BitmapFilter", kFilters},
    {"BlurFilter", kFilters, "BitmapFilter", kFilters},
    {"ColorMatrixFilter", kFilters, "BitmapFilter", kFilters},
    {"GradientBevelFilter", kFilters, "BitmapFilter", kFilters},
    {"GradientGlowFilter", kFilters, "BitmapFilter", kFilters},
};
static_assert(std::size(kBuiltinClasses) == kQxBuiltinAS3ClassCount, "the registry's head is 58 records");

// The top-level classes a movie's class may extend.
const char* const kTopLevelBases[] = {"ArgumentError", "arguments", "Array", "Class", "DefinitionError", "Error",
                                      "EvalError", "Function", "Object", "RangeError", "ReferenceError", "RegExp",
                                      "SecurityError", "SyntaxError", "TypeError", "URIError", "VerifyError"};

// The player's classes whose subclasses are placed base by base, in this
// order, before the subclasses of any other flash.* class.
struct QualifiedBase
{
    const char* pszName;
    const char* pszPackage;
};
const QualifiedBase kPlayerBases[] = {
    {"EventDispatcher", kEvents},
    {"DisplayObject", kDisplay},
    {"LoaderInfo", kDisplay},
    {"URLLoader", kNet},
    {"NetConnection", kNet},
    {"FileReference", kNet},
    {"FileReferenceList", kNet},
    {"NetStream", kNet},
    {"LocalConnection", kNet},
    {"SharedObject", kNet},
    {"Socket", kNet},
    {"URLVariables", kNet},
    {"StyleSheet", "flash.text"},
    {"ContextMenu", "flash.ui"},
    {"ContextMenuItem", "flash.ui"},
    {"Timer", "flash.utils"},
    {"Microphone", kMedia},
    {"SoundChannel", kMedia},
    {"Sound", kMedia},
    {"Camera", kMedia},
    {"InteractiveObject", kDisplay},
    {"Video", kMedia},
    {"Bitmap", kDisplay},
    {"Shape", kDisplay},
    {"DisplayObjectContainer", kDisplay},
    {"SimpleButton", kDisplay},
    {"TextField", "flash.text"},
    {"Sprite", kDisplay},
    {"Stage", kDisplay},
    {"Loader", kDisplay},
    {"MovieClip", kDisplay},
};

constexpr int kMaxSweeps = 100;

class ClassOrder
{
public:
    ClassOrder(const std::vector<CClassHierarchy*>& classes, std::vector<CClassHierarchy*>& ordered)
        : m_classes(classes), m_ordered(ordered)
    {
    }

    template <typename Test>
    void PlaceEach(Test test)
    {
        for (CClassHierarchy* pClass : m_classes)
            if (!pClass->m_Placed && test(*pClass))
                Place(pClass);
    }

    // Sweep by sweep, the classes whose base is a class placed so far (in
    // the first sweep) or placed by the sweep before.
    void PlaceDerived()
    {
        size_t start = 0;
        for (int sweep = 0; sweep < kMaxSweeps; ++sweep) {
            const size_t end = m_ordered.size();
            if (start == end)
                return;
            for (size_t i = start; i < end; ++i) {
                const CClassHierarchy* pBase = m_ordered[i];
                PlaceEach([this, pBase](const CClassHierarchy& c) {
                    return c.m_SymbolHolder && (!c.m_Secondary || IsDeferred(c)) &&
                           c.m_BaseName == pBase->m_ClassName && c.m_BasePackage == pBase->m_Package;
                });
            }
            start = end;
        }
    }

private:
    // The class and, behind it, the secondary classes of its file (not
    // theirs in turn). A secondary class whose base is a class of the
    // movie still to be placed waits for it: it is placed with the classes
    // derived from that base, so that no class comes before its base.
    void Place(CClassHierarchy* pClass)
    {
        Append(pClass);
        for (CClassHierarchy* pSecondary : pClass->m_SecondaryClasses) {
            if (!pSecondary || pSecondary->m_Placed)
                continue;
            if (IsBaseStillToCome(*pSecondary))
                m_deferred.push_back(pSecondary);
            else
                Append(pSecondary);
        }
    }
    void Append(CClassHierarchy* pClass)
    {
        pClass->m_Placed = 1;
        m_ordered.push_back(pClass);
    }
    BOOL IsBaseStillToCome(const CClassHierarchy& c) const
    {
        for (const CClassHierarchy* pClass : m_classes)
            if (pClass != &c && !pClass->m_Placed && pClass->m_ClassName == c.m_BaseName &&
                pClass->m_Package == c.m_BasePackage)
                return TRUE;
        return FALSE;
    }
    BOOL IsDeferred(const CClassHierarchy& c) const
    {
        for (const CClassHierarchy* pClass : m_deferred)
            if (pClass == &c)
                return TRUE;
        return FALSE;
    }

    const std::vector<CClassHierarchy*>& m_classes;
    std::vector<CClassHierarchy*>& m_ordered;
    std::vector<const CClassHierarchy*> m_deferred;   // secondary classes waiting for their base
};

BOOL HasNoBase(const CClassHierarchy& c)
{
    return c.m_BaseName.IsEmpty() && c.m_BasePackage.IsEmpty();
}

BOOL IsNamed(const CClassHierarchy& c, const CString& name, const CString& package)
{
    return c.m_ClassName == name && c.m_Package == package;
}

// Whether the class's init code needs `other` defined first: `other` is its
// base or one of the interfaces it implements (for an interface, one it
// extends).
BOOL DependsOn(const CClassHierarchy& c, const CClassHierarchy& other)
{
    if (&c == &other)
        return FALSE;
    if (IsNamed(other, c.m_BaseName, c.m_BasePackage))
        return TRUE;
    const int count = std::min(c.m_InterfaceNames.GetSize(), c.m_InterfacePackages.GetSize());
    for (int i = 0; i < count; ++i)
        if (IsNamed(other, c.m_InterfaceNames[i], c.m_InterfacePackages[i]))
            return TRUE;
    return FALSE;
}

// Moves each class behind the classes of the order it depends on, keeping
// the order as it is wherever nothing constrains it: each step takes the
// first class left whose base and interfaces among the ordered ones are all
// taken. Where none is (a cycle), the first class left is taken as it is.
void PutDependenciesFirst(std::vector<CClassHierarchy*>& ordered)
{
    const size_t count = ordered.size();
    std::vector<std::vector<size_t>> dependencies(count);
    for (size_t i = 0; i < count; ++i)
        for (size_t j = 0; j < count; ++j)
            if (DependsOn(*ordered[i], *ordered[j]))
                dependencies[i].push_back(j);
    std::vector<bool> taken(count, false);
    std::vector<CClassHierarchy*> result;
    result.reserve(count);
    while (result.size() < count) {
        size_t next = count;
        size_t firstLeft = count;
        for (size_t i = 0; i < count && next == count; ++i) {
            if (taken[i])
                continue;
            if (firstLeft == count)
                firstLeft = i;
            if (std::all_of(dependencies[i].begin(), dependencies[i].end(), [&taken](size_t j) { return taken[j]; }))
                next = i;
        }
        if (next == count)
            next = firstLeft;
        taken[next] = true;
        result.push_back(ordered[next]);
    }
    ordered.swap(result);
}

} // namespace

const QxBuiltinAS3Class& QxBuiltinAS3ClassAt(int i)
{
    return kBuiltinClasses[i];
}

CClassHierarchy* QxMakeBuiltinAS3Class(int i)
{
    const QxBuiltinAS3Class& entry = kBuiltinClasses[i];
    auto* pClass = new CClassHierarchy(entry.pszName, entry.pszPackage, entry.pszBaseName, entry.pszBasePackage);
    pClass->m_BuiltIn = 1;
    return pClass;
}

void QxOrderAS3Classes(const std::vector<CClassHierarchy*>& userClasses, BOOL bVersion10,
                       std::vector<CClassHierarchy*>& ordered)
{
    ordered.clear();
    std::vector<CClassHierarchy*> classes;
    for (CClassHierarchy* pClass : userClasses)
        if (pClass) {
            pClass->m_Placed = 0;
            for (CClassHierarchy* pSecondary : pClass->m_SecondaryClasses)
                if (pSecondary)
                    pSecondary->m_Placed = 0;
            classes.push_back(pClass);
        }
    ClassOrder order(classes, ordered);

    order.PlaceEach([](const CClassHierarchy& c) {
        return c.m_SymbolHolder && c.m_SymbolHolder->m_OrderMarkB && !c.m_Secondary && HasNoBase(c);
    });
    order.PlaceEach([](const CClassHierarchy& c) {
        return c.m_SymbolHolder && c.m_SymbolHolder->m_OrderMarkA && !c.m_Secondary && HasNoBase(c);
    });
    order.PlaceDerived();
    order.PlaceEach([](const CClassHierarchy& c) { return HasNoBase(c); });
    order.PlaceEach([bVersion10](const CClassHierarchy& c) {
        if (!c.m_BasePackage.IsEmpty())
            return false;
        if (bVersion10 && c.m_BaseName == "Vector")
            return true;
        for (const char* pszBase : kTopLevelBases)
            if (c.m_BaseName == pszBase)
                return true;
        return false;
    });
    for (const QualifiedBase& base : kPlayerBases)
        order.PlaceEach([&base](const CClassHierarchy& c) {
            return c.m_BaseName == base.pszName && c.m_BasePackage == base.pszPackage;
        });
    order.PlaceEach([](const CClassHierarchy& c) { return c.m_BasePackage.Left(6) == "flash."; });
    order.PlaceDerived();
    PutDependenciesFirst(ordered);
}
