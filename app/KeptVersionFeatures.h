// The features of the movie tree that decide the SWF version, kept while an
// export writes its library and frames: from the moment the symbols that
// become buttons have become buttons to the end of the file nothing changes
// them, and the checks ask for them many times (every IsAS3 asks).
#pragma once

class CZivDoc;

// The export under way of the document keeps the features that its next
// check finds for the checks after it, as long as its session lasts.
void QxKeepVersionFeaturesForExport(const CZivDoc& doc);
// The export is over: the next check walks the tree again.
void QxForgetKeptVersionFeatures();
