// The movie-wide change of component versions that follows a change of the
// export version (see the header).
#include "components/MovieComponentVersions.h"

#include "components/ShapeComponent.h"
#include "model/KeyFrame.h"
#include "model/MovieTree.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

struct PlacedComponent
{
    CZivMovie* pMovie;             // the timeline that holds the definition
    CShapeComponent* pComponent;
};

// Every component definition of the movie and of the clips below it; the
// clips of components themselves are not searched.
std::vector<PlacedComponent> CollectComponents(CZivMovie* pMain)
{
    std::vector<PlacedComponent> found;
    MovieTreeOptions options;
    options.bSkipComponents = true;
    WalkMovieTree(
        pMain,
        [&found](CZivMovie& movie) {
            for (int i = 0; i < movie.GetShapeParentCount(); ++i)
                if (auto* pComponent = dynamic_cast<CShapeComponent*>(movie.GetShapeParent(i)))
                    found.push_back({&movie, pComponent});
        },
        options);
    return found;
}

// The version a component takes for an export version of the ActionScript
// 1/2 road: 8 and above keep the ready-made clip when the library has it;
// otherwise the program's own classes (quietly: a movie-wide change would
// otherwise tell of the missing clip once for every component).
int AS2TargetOf(CZivProjectFile& doc, const CShapeComponent& component, int version)
{
    return version >= 8 && component.HasReadyMadeClip(&doc) ? 8 : 6;
}

} // namespace

int QxConvertMovieComponents(CZivProjectFile& doc, int oldVersion, int newVersion)
{
    CZivProject& project = *QxProjectOf(&doc);
    CZivMovie* pMain = project.GetMainMovie();
    if (!pMain || oldVersion == newVersion)
        return 0;
    const bool bDownFromAS3 = oldVersion >= 9 && newVersion <= 8;
    int changed = 0;
    std::vector<std::pair<CZivMovie*, CShapeComponent*>> removed;
    for (const PlacedComponent& placed : CollectComponents(pMain)) {
        CShapeComponent& c = *placed.pComponent;
        const int before = c.GetComponentVersion();
        if (bDownFromAS3) {
            if (!c.IsVersion9())
                continue;
            const int highest = c.GetHighestAS2Version();
            if (highest < 1) {
                removed.emplace_back(placed.pMovie, &c);
                continue;
            }
            c.ConvertComponentVersion(&doc, AS2TargetOf(doc, c, std::min(highest, newVersion)));
        } else if (c.IsVersion6() || c.IsVersion8()) {
            if (newVersion >= 9)
                c.ConvertComponentVersion(&doc, 9);
            else if (newVersion == 6 || (newVersion == 8 && c.GetHighestAS2Version() >= 8))
                c.ConvertComponentVersion(&doc, AS2TargetOf(doc, c, newVersion));
        }
        if (c.GetComponentVersion() != before)
            ++changed;
    }
    if (removed.empty())
        return changed;
    // The kinds without an ActionScript 1/2 form leave every key frame that
    // shows them, as one edit.
    const int nChange = project.NewObjectNumber();
    const CString label = "Remove components";
    for (const auto& [pMovie, pComponent] : removed) {
        for (int f = 0; f < pMovie->GetKeyFrameCount(); ++f) {
            CKeyFrame* pFrame = pMovie->GetKeyFrame(f);
            if (!pFrame || !pFrame->FindShapeByParent(pComponent))
                continue;
            pFrame->NewModFrame(1, label, nChange);
            pFrame->DeleteShapesOfParent(pComponent);
        }
        ++changed;
    }
    project.SetModifiedFlag(TRUE);
    return changed;
}
