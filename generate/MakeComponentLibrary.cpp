// Writes the components' ActionScript 1 library files, compiled from their
// source: MakeComponentLibrary SOURCE FOLDER writes FOLDER/zcomponents6.swf
// and FOLDER/zcomponents7.swf.
#include "components/ComponentLibraryFile.h"

#include <QApplication>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE FOLDER\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    const CString source(text.str().c_str());
    for (int version : {6, 7}) {
        CString error;
        const std::vector<BYTE> file = QxMakeComponentLibraryFile(source, version, error);
        if (file.empty()) {
            std::fprintf(stderr, "%s: %s\n", argv[1], error.GetString());
            return 1;
        }
        const std::string path = std::string(argv[2]) + "/zcomponents" + std::to_string(version) + ".swf";
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
