#pragma once

#include "CheckStates.h"
#include "CrackReadings.h"
#include "DocListener.h"
#include "dat/DatReader.h"
#include "dat/DatWriter.h"
#include "dat/SaveTargets.h"
#include "edit/EditClipboard.h"
#include "edit/EditRefusal.h"
#include "edit/History.h"
#include "geometry/Geometry.h"
#include "model/CheckedItems.h"
#include "model/Compotent.h"
#include "model/TestType.h"
#include "model/WidthLimits.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace kerfan {

// The loaded measurement data, what is current in it and its history. Every change goes through
// an operation here, which tells the listeners once it is complete. The desktop program's panes
// and view and the command-line tool all work through this object.
class CKerfanDoc {
public:
    // How loading several files ended.
    struct LoadResult {
        // The file that failed and why; npos when all were read.
        std::size_t nFailed = npos;
        ReadResult failure;
        // A replacing read succeeded; strReplacedPath is the file it replaced (may be empty).
        bool bReplaced = false;
        std::string strReplacedPath;
        // Components the files read brought; they are the last ones loaded.
        int nComponentsRead = 0;

        static constexpr std::size_t npos = static_cast<std::size_t>(-1);
        bool Ok() const { return nFailed == npos; }
    };

    // Reads a measurement file, its pictures left in it until something needs their bytes
    // (ReadDatLazily). bAppend false: on success it replaces what is loaded, becomes
    // the current file, makes the first component and its first point current and empties the
    // history; on failure nothing changes. bAppend true: the components read are added at the
    // end, on a damaged file those completed before the damage; what is current stays.
    ReadResult ReadDatFile(const std::string& utf8Path, bool bAppend);
    // Loads files in order as the open command does: unless bAppend, the first replaces what is
    // loaded and each further one is appended. Stops at the first file that fails. `progress`
    // follows the reading of each file; when it asks to stop, nothing changes (Cancelled).
    LoadResult LoadFiles(const std::vector<std::string>& utf8Paths, bool bAppend,
                         const ReadProgress& progress = {});
    // The same for components already in memory.
    void ReplaceComponents(ComponentList components, std::string utf8Path);
    void AppendComponents(ComponentList components);

    // Component nComp, point nPoint of it; null when there is none.
    const COMPOTENT* Component(int nComp) const;
    const IMAGEINFO* Point(int nComp, int nPoint) const;
    int ComponentCount() const { return static_cast<int>(m_arrComponents.size()); }
    int PointCount(int nComp) const;
    // Every component, for the outputs that take them all; read-only like the rest.
    const ComponentList& Components() const { return m_arrComponents; }
    // Where a component or point of the model stands now; -1 (and {-1, -1}) when it is not in
    // the model.
    int IndexOf(const COMPOTENT* component) const;
    std::pair<int, int> PlaceOf(const IMAGEINFO* point) const;

    // The file the loaded components came from (UTF-8); empty when there is none.
    const std::string& FilePath() const { return m_strFilePath; }
    // The components the document holds of a file, however its path is spelt: those read from
    // it, and for the current file those a save moved into files of their own.
    std::vector<const COMPOTENT*> ComponentsOf(const std::string& utf8File) const;

    int CurComp() const { return m_nCurComp; }
    int CurPoint() const { return m_nCurPoint; }
    const COMPOTENT* CurrentComponent() const { return Component(m_nCurComp); }
    // Another component becomes current with its first point (none when it has no points);
    // its creation time is refreshed, as after every change of its points.
    void SelectComponent(int nComp);
    // A point of the current component becomes current; out of range it is ignored.
    void SelectPoint(int nPoint);
    // The rule of a selection in the tree: the chosen point becomes current, in whichever
    // component; a component item (nPoint -1) stands for its first point. A component item puts
    // the edits at component level, a point item at point level.
    void SelectItem(int nComp, int nPoint);

    // Moves caliper mark `which` of a point to a picture position, recording it for undo; the
    // width and the component's statistics follow. A move that joins the last one, when that
    // moved the same mark, is one undo step with it: a burst of nudges is undone at once.
    enum class MarkMove { NewStep, JoinLast };
    void MoveMark(int nComp, int nPoint, CaliperMark which, GPoint position,
                  MarkMove move = MarkMove::NewStep);

    // The level an edit works at: a selected component item stands for its whole component.
    bool IsComponentLevel() const { return m_nCurPoint < 0 || m_bComponentItem; }

    // Structural edits (KerfanDoc_Edit.cpp). Each works on the current component or point at the
    // current level, records itself for undo and tells the listeners.
    void Copy();
    void Cut();
    void Delete();
    enum class PastePlace { Before, After }; // Insert; Add and Paste
    enum class PasteResult { Done, WrongLevel, NothingToPaste };
    // A duplicate of the copied or cut object before or after the current one, a point into a
    // component without points as its first; names of copies are made unique. WrongLevel
    // changes nothing.
    PasteResult Paste(PastePlace place);
    bool CanPaste() const { return m_nCurComp >= 0 && m_clipboard.CanPaste(); }
    const CEditClipboard& Clipboard() const { return m_clipboard; }
    // The first of base_1, base_2, ... that no component has, or that no point of component
    // nComp has; base is shortened as far as the name needs to fit its field.
    Utf8Text MakeUniqueName(const Utf8Text& base) const;
    GbkText MakeUniqueName(const GbkText& base, int nComp) const;

    // History (KerfanDoc_History.cpp).
    void Undo();
    void Redo();
    // Undoes everything; all of it can be redone.
    void Revert();
    const CHistory& History() const { return m_history; }
    // Unsaved edits exist.
    bool IsModified() const { return m_history.CanUndo(); }

    // Value edits of the two tables (KerfanDoc_Values.cpp). Texts come as UTF-8; each edit that
    // changes something records the replaced value. A text the file cannot hold is refused and
    // changes nothing.
    EditRefusal RenameComponent(int nComp, const std::string& utf8Name);
    void SetTestType(int nComp, int nTestType);
    EditRefusal SetComponentRemark(int nComp, const std::string& utf8Remark);
    EditRefusal RenamePoint(int nComp, int nPoint, const std::string& utf8Name);
    void SetDepth(int nComp, int nPoint, const std::string& text);
    EditRefusal SetWidthDate(int nComp, int nPoint, const std::string& date);
    EditRefusal SetWidthTime(int nComp, int nPoint, const std::string& time);
    EditRefusal SetDepthDate(int nComp, int nPoint, const std::string& date);
    EditRefusal SetDepthTime(int nComp, int nPoint, const std::string& time);
    EditRefusal SetPointRemark(int nComp, int nPoint, const std::string& utf8Remark);
    // An edited cell's text as the value of kind `type`, by the setter above that takes it:
    // component nComp's for a component kind, its point nPoint's for a point kind.
    EditRefusal SetValue(int nComp, int nPoint, UndoType type, const std::string& utf8);

    // Saving (KerfanDoc_Save.cpp). Save writes each component to its own file in the folder of
    // the current file, but for those in `leaveOut`, and, when every component was written,
    // empties the history; without a current file it writes nothing. A component written comes
    // from its file from then on. SavePlan tells what Save would write over. SaveAs writes
    // everything into one file and keeps the history.
    std::vector<SaveTarget> SavePlan() const;
    WriteResult Save(const std::vector<int>& leaveOut = {});
    WriteResult SaveAs(const std::string& utf8Path);

    // Readings of the crack in the points' pictures (KerfanDoc_Readings.cpp): data of the
    // document, not of the file. Loading drops them; only accepting one changes marks.
    struct PlacedReading {
        const IMAGEINFO* point = nullptr;
        PointReading reading;
    };
    // Keeps readings made of the model's points; those of points no longer in it are passed
    // over. One notification for all of them.
    void SetReadings(std::vector<PlacedReading> readings);
    // Point nPoint of component nComp's reading; null when it was not read.
    const PointReading* Reading(int nComp, int nPoint) const;
    ReadingVerdict Verdict(int nComp, int nPoint) const;
    // Points of the model whose marks disagree with their reading.
    int DisagreeingCount() const { return m_readings.CountDisagreeing(); }
    // The first point after (nComp, nPoint) in the model's order, round to the start, whose marks
    // disagree with its reading; {-1, -1} when there is none.
    std::pair<int, int> NextDisagreeing(int nComp, int nPoint) const;
    // The current point's reading shown as a suggestion over its picture; moving to another
    // point drops it. ShowSuggestion is false when the current point has no reading.
    bool ShowSuggestion();
    void DropSuggestion();
    // The shown suggestion's reading; null when none is shown.
    const PointReading* Suggestion() const;
    // The readings of these points (nComp, nPoint) become their marks as one history record;
    // points without a reading are passed over. False when no mark moved.
    bool AcceptReadings(const std::vector<std::pair<int, int>>& points);

    // Check states (KerfanDoc_Checks.cpp): which components and points printing, the report,
    // the picture export and the readings take; the tree shows them. Loading clears them, and a
    // component or point comes into the model unchecked. Each change tells ChecksChanged.
    // nPoint -1 stands for the component item.
    bool IsChecked(int nComp, int nPoint) const;
    // That item alone, as a key on the tree changes it.
    void SetChecked(int nComp, int nPoint, bool bCheck);
    // A click on the item's box: a component's points follow it; checking a point checks its
    // component, unchecking it leaves the component.
    void ClickCheck(int nComp, int nPoint);
    void CheckAll(bool bCheck);
    // Checks the components of test type nType (monitoring or inspection) with their points,
    // unchecks the rest; any other type changes nothing.
    void CheckByTestType(TestType nType);
    // Every component and point checked; never for an empty model.
    bool IsAllChecked() const;
    // The list the outputs work from (CollectCheckedItems).
    std::vector<CheckItemInfo> CheckedItems(bool bWithComponents) const;

    // The width limits the panes and outputs judge widths by (KerfanDoc_Limits.cpp): a setting,
    // which the program reads once and kerfan-cli takes from --limits, not an edit.
    const WidthLimitSettings& WidthSettings() const { return m_widthSettings; }
    void SetWidthSettings(const WidthLimitSettings& settings);

    // Listeners are not owned; each removes itself before it goes.
    void AddListener(CDocListener* listener);
    void RemoveListener(CDocListener* listener);

private:
    COMPOTENT* MutableComponent(int nComp);
    // A save of a measurement file in utf8Path's folder that was killed left its temporary
    // there: a file of that folder is opened or saved, so the temporary goes now.
    static void RemoveKilledSaves(const std::string& utf8Path);
    // Takes in what a read of utf8Path gave, as ReadDatFile describes.
    void ApplyRead(ReadResult& read, const std::string& utf8Path, bool bAppend);
    bool RefreshCreationTime(COMPOTENT& component);
    void Recompute(COMPOTENT& component);
    // 0, or -1 when component nComp has no points.
    int FirstPoint(int nComp) const { return PointCount(nComp) > 0 ? 0 : -1; }
    void SetCurrent(int nComp, int nPoint, bool bComponentItem);
    // SetCurrent, refreshing the creation time of the component entered.
    void EnterComponent(int nComp, int nPoint, bool bComponentItem);
    // EnterComponent after an object went in or out: another object may stand at an unchanged
    // place, so the move is told even then.
    void EnterAfterEdit(int nComp, int nPoint, bool bComponentItem);

    // Structural steps (KerfanDoc_Edit.cpp). nPoint -1: a component.
    struct Place {
        int nComp;
        int nPoint;
    };
    // Where a structural record's object stands while it is in the model.
    static Place ObjectPlace(const UndoItemInfo& record);
    // The inserted object becomes current, a component at component level.
    void InsertObject(Place at, const HeldObject& object);
    // After the removal the object at keep becomes current when there is one (a component at
    // component level); else the one now at the removed object's place, else the one before it,
    // else the parent component.
    HeldObject RemoveObject(Place at, Place keep);
    void RemoveCurrent(bool bCut);
    // Applies a structural record backwards or forwards; the record holds the object while the
    // object is out of the model.
    void ApplyStructuralRecord(UndoItemInfo& record, bool bForward);
    // Undo (backwards) or redo (forwards) of the top record (KerfanDoc_History.cpp).
    void StepHistory(bool bForward);
    // An undone or redone value edit selects what changed: its point, or its component when
    // that is another one, so that the user sees the change.
    void ShowChangedValue(const UndoItemInfo& record);
    void Notify(const DocChangeInfo& change);
    // Holds back the notifications of an operation until its model and history are complete.
    class NoticeHold {
    public:
        explicit NoticeHold(CKerfanDoc& doc);
        ~NoticeHold();
        NoticeHold(const NoticeHold&) = delete;
        NoticeHold& operator=(const NoticeHold&) = delete;

    private:
        CKerfanDoc& m_doc;
    };
    // Applies an UNDO_MARKS record either way; false when every point had those marks.
    bool ApplyMarkPairs(UndoItemInfo& record);
    // What the model no longer holds has no reading.
    void ForgetReadings(const HeldObject& removed);
    // False when there is no such item.
    bool SetCheckOf(int nComp, int nPoint, bool bCheck);
    // The component's points, without telling.
    void CheckComponent(int nComp, bool bCheck);
    void ForgetChecks(const HeldObject& removed);
    // Applies a record backwards or forwards; value and mark records swap the same way both ways.
    // False when the model already held the record's value.
    bool ApplyValueRecord(UndoItemInfo& record);
    // A value edit: the record carries the new value; once applied it is kept for undo.
    void RecordValueEdit(UndoItemInfo record);
    EditRefusal EditComponentText(int nComp, UndoType type, const std::string& utf8,
                                  std::size_t maxBytes);
    EditRefusal EditPointText(int nComp, int nPoint, UndoType type, const std::string& utf8);

    ComponentList m_arrComponents;
    std::string m_strFilePath; // UTF-8
    double m_dDefaultScale = kDefaultScale;
    int m_nCurComp = -1;
    int m_nCurPoint = -1;
    bool m_bComponentItem = false; // the selection is a component item
    CHistory m_history;
    CEditClipboard m_clipboard;
    CCrackReadings m_readings;
    CCheckStates m_checks;
    const IMAGEINFO* m_pSuggested = nullptr; // the point whose reading shows as a suggestion
    WidthLimitSettings m_widthSettings;
    std::vector<CDocListener*> m_listeners;
    int m_nNoticeHolds = 0;
    std::vector<DocChangeInfo> m_heldNotices;
};

} // namespace kerfan
