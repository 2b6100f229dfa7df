// Putting a movie into an author's page, on any bytes as the page: the body
// start tag and the image references found, then the changed page for the
// top and for every image, with each embedding script.
#include "model/ZivProject.h"
#include "publish/PageInsertion.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CString text;
    text.Append(reinterpret_cast<const char*>(data), static_cast<int>(size));
    CAuthorPage page;
    if (!page.Load(text))
        return 0;
    CZivProject project;
    project.m_SwfSubfolder = "graphics";
    SwfMovieFacts facts;
    facts.width = 550;
    facts.height = 400;
    facts.version = 8;
    const SwfEmbedValues values = SwfEmbedValuesFor(project, "site/graphics/my movie.swf", facts);
    for (int method : {0, 1}) {
        project.m_EmbedScript = method;
        (void)InsertMovieIntoPage(project, page, MovieLayout::AtTop, -1, values);
        const int images = static_cast<int>(page.Images().size());
        for (int i = -1; i <= images && i < 64; ++i)
            (void)InsertMovieIntoPage(project, page, MovieLayout::ReplaceImage, i, values);
    }
    return 0;
}
