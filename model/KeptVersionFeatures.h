// The features of the movie tree that decide the SWF version, kept for the
// stretches of an export in which nothing changes them and the checks ask
// for them again and again (every IsAS3 asks): the version check that
// follows the tidying of the tree, and the writing of the library and the
// frames once the symbols that become buttons have become buttons.
#pragma once

class CZivProject;

// The export under way of the project keeps the features that its next
// check finds for the checks after it, as long as its session lasts.
void QxKeepVersionFeaturesForExport(const CZivProject& project);
// The stretch is over: the next check walks the tree again.
void QxForgetKeptVersionFeatures();
// Tidies the project's movie tree for an export (CZivProject::TidyTreeForExport
// of the main movie) and keeps the features of the tidied tree, found in
// the same walk, for the checks until the writer begins a file (a trial
// compile of the scripts asks the tree itself).
void QxTidyTreeAndKeepVersionFeatures(CZivProject& project);
