// Long random sequences of edits, selections, undos and redos over the bundled sample. After
// every step the history must describe the model exactly; at the end a revert must give back
// the loaded file byte for byte, and redoing everything the edited one.
#include "DatBuilder.h"

#include "dat/DatWriter.h"
#include "document/KerfanDoc.h"
#include "fs/FilePath.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace kerfan {
namespace {

// Which objects stand where; marks and names are left to the byte comparisons.
using Structure = std::vector<std::vector<const void*>>;

// A row is the component's address followed by those of its points in order. Comparing addresses
// catches an undo that puts back an equal copy instead of the same object. The pointers own
// nothing and are compared, not dereferenced.
Structure StructureOf(const CKerfanDoc& doc) {
    Structure structure;
    for (const auto& component : doc.Components()) {
        std::vector<const void*>& row = structure.emplace_back();
        row.push_back(component.get());
        for (const auto& point : component->arrPoints)
            row.push_back(point.get());
    }
    return structure;
}

// A record without an object carries std::monostate, which has no get(); if constexpr drops that
// call for it at compile time, and null stands for "holds nothing".
const void* HeldPointer(const HeldObject& object) {
    return std::visit(
        [](const auto& held) -> const void* {
            if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::monostate>)
                return nullptr;
            else
                return held.get();
        },
        object);
}

// Setting KERFAN_EDIT_SEED to 42 runs seed 42 alone. Text that does not start with a number
// becomes seed 0, as strtoull reports no error here.
std::vector<std::uint64_t> Seeds() {
    if (const char* seed = std::getenv("KERFAN_EDIT_SEED"))
        return {std::strtoull(seed, nullptr, 10)};
    return {1, 2, 3, 20261215};
}

// Drives one document and keeps its own account of the history beside it. Each record the document
// makes gets one entry in m_undoStructures, and Travel moves entries between the two stacks as the
// document moves its records. A step that forgets its entry shows up as a size mismatch in
// CheckModelAndHistory.
class EditSequence {
public:
    explicit EditSequence(std::uint64_t seed) : m_random(seed) {}

    // An ASSERT only leaves the function it stands in, so the loop itself has to look for a fatal
    // failure; otherwise later steps would run on stacks that no longer match the history. Failed
    // EXPECTs let the run go on.
    void Run(int steps) {
        for (int n = 0; n < steps && !::testing::Test::HasFatalFailure(); ++n) {
            SCOPED_TRACE("step " + std::to_string(n));
            Step();
            CheckModelAndHistory();
        }
    }

    CKerfanDoc doc;

private:
    // Both bounds are inclusive, so the result runs from 0 to count - 1 and count must be at least
    // 1. The standard leaves the distribution's algorithm open, so a seed repeats the same steps
    // only with the same standard library.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }

    void Step() {
        const std::size_t undoBefore = doc.History().UndoStack().size();
        const std::size_t redoBefore = doc.History().RedoStack().size();
        const Structure before = StructureOf(doc);
        // The number of labels sets the weight out of 16: 3 for selecting, 1 for copying, 2 for
        // removing, 3 for pasting, 2 for moving a mark, 3 for undo, 1 for redo and 1 for the
        // default branch.
        switch (Pick(16)) {
        case 0:
        case 1:
        case 2:
            if (doc.ComponentCount() > 0) {
                const int nComp = Pick(doc.ComponentCount());
                // The point index runs from -1 to the last point: with 3 points it is -1, 0, 1 or
                // 2. Even after -1, the check that follows each step expects a current point if
                // the component has any.
                doc.SelectItem(nComp, Pick(doc.PointCount(nComp) + 1) - 1);
            }
            break;
        case 3:
            doc.Copy();
            EXPECT_EQ(doc.History().UndoStack().size(), undoBefore);
            break;
        case 4:
        case 5:
            Remove(Pick(2) == 0, before);
            break;
        case 6:
        case 7:
        case 8:
            Paste(Pick(2) == 0 ? CKerfanDoc::PastePlace::Before : CKerfanDoc::PastePlace::After,
                  before);
            break;
        case 9:
        case 10:
            MoveMark(before, redoBefore);
            break;
        case 11:
        case 12:
        case 13:
            Undo();
            break;
        case 14:
            Redo();
            break;
        default:
            // One in 8 of these unwinds the whole history, about once in 128 steps; the others
            // redo.
            if (Pick(8) == 0) {
                while (doc.History().CanUndo())
                    Undo();
                EXPECT_FALSE(doc.IsModified());
            } else {
                Redo();
            }
            break;
        }
    }

    // Call it after a structural edit with the structure from before it, which is what undoing the
    // new record must bring back.
    void Recorded(const Structure& before) {
        m_undoStructures.push_back(before);
        EXPECT_FALSE(doc.History().CanRedo()) << "a structural edit leaves nothing to redo";
        m_redoStructures.clear();
    }

    void Remove(bool bCut, const Structure& before) {
        // Read before the edit, because removing the last component leaves no selection and would
        // look like an edit that had nothing to remove.
        const bool bSomething = doc.CurComp() >= 0;
        bCut ? doc.Cut() : doc.Delete();
        if (bSomething)
            Recorded(before);
        else
            EXPECT_EQ(StructureOf(doc), before);
    }

    void Paste(CKerfanDoc::PastePlace place, const Structure& before) {
        const std::size_t undoBefore = doc.History().UndoStack().size();
        // A paste that is done makes one record and ends a pending cut. With any other result the
        // model, the undo stack and the pending cut must all stay as they were.
        const bool bCut = doc.Clipboard().IsCutPending();
        const CKerfanDoc::PasteResult result = doc.Paste(place);
        if (result == CKerfanDoc::PasteResult::Done) {
            Recorded(before);
            EXPECT_FALSE(doc.Clipboard().IsCutPending());
            return;
        }
        EXPECT_EQ(StructureOf(doc), before);
        EXPECT_EQ(doc.History().UndoStack().size(), undoBefore);
        EXPECT_EQ(doc.Clipboard().IsCutPending(), bCut);
    }

    void MoveMark(const Structure& before, std::size_t redoBefore) {
        const int nComp = doc.CurComp();
        if (doc.CurPoint() < 0)
            return;
        doc.MoveMark(nComp, doc.CurPoint(), Pick(2) == 0 ? CaliperMark::First : CaliperMark::Second,
                     {Pick(640), Pick(480)});
        // A mark move makes a record like any other and so needs an entry too; without it the two
        // undo stacks would differ in size at the next check.
        m_undoStructures.push_back(before);
        EXPECT_EQ(doc.History().RedoStack().size(), redoBefore) << "a mark move keeps redo";
    }

    void Undo() { Travel(true); }
    void Redo() { Travel(false); }

    // An undo or a redo gives back the objects its own stack remembers and leaves the present
    // ones to the other.
    void Travel(bool bUndo) {
        if (bUndo ? !doc.History().CanUndo() : !doc.History().CanRedo())
            return;
        std::vector<Structure>& from = bUndo ? m_undoStructures : m_redoStructures;
        std::vector<Structure>& to = bUndo ? m_redoStructures : m_undoStructures;
        // The present structure is what the opposite move must restore, so it has to be taken
        // before the document changes.
        const Structure before = StructureOf(doc);
        bUndo ? doc.Undo() : doc.Redo();
        // Fatal, because back() on an empty vector is undefined behaviour.
        ASSERT_FALSE(from.empty());
        EXPECT_EQ(StructureOf(doc), from.back())
            << (bUndo ? "undo" : "redo") << " restores the objects";
        from.pop_back();
        to.push_back(before);
    }

    // Every object is in one place only: once in the model, or held by the one record that
    // took it out.
    void CheckModelAndHistory() {
        const CHistory& history = doc.History();
        ASSERT_EQ(history.UndoStack().size(), m_undoStructures.size());
        ASSERT_EQ(history.RedoStack().size(), m_redoStructures.size());
        // No step saves the document, so it counts as modified exactly while there is something to
        // undo.
        EXPECT_EQ(doc.IsModified(), !history.UndoStack().empty());

        // Filled from the model first and then from both stacks, so an object found in any two of
        // these places fails an insert.
        std::set<const void*> seen;
        for (const auto& row : StructureOf(doc)) {
            for (const void* object : row)
                EXPECT_TRUE(seen.insert(object).second) << "an object twice in the model";
        }
        // The count is a field of its own beside the point list, so every edit, undo and redo has
        // to keep it in step.
        for (int nComp = 0; nComp < doc.ComponentCount(); ++nComp)
            EXPECT_EQ(doc.Component(nComp)->nPointCount, doc.PointCount(nComp));
        const auto checkStack = [&seen](const std::deque<UndoItemInfo>& stack, bool bUndo) {
            for (const UndoItemInfo& record : stack) {
                const void* held = HeldPointer(record.pObject);
                // A record holds its object only while that object is out of the model. On the
                // undo stack that is a deletion; on the redo stack it is any other structural
                // kind. A pasted component, for example, is in the model while its record can be
                // undone, and moves into the record once it is undone. Records of other kinds hold
                // nothing.
                const bool bOut =
                    IsStructural(record.nType) && (record.nType == UNDO_DELETE) == bUndo;
                EXPECT_EQ(held != nullptr, bOut) << "kind " << record.nType;
                if (held) {
                    EXPECT_TRUE(seen.insert(held).second) << "a held object elsewhere too";
                }
            }
        };
        checkStack(history.UndoStack(), true);
        checkStack(history.RedoStack(), false);

        const int nComp = doc.CurComp();
        // The selection may be missing only where there is nothing to select. In an empty document
        // the next two lines ask for PointCount(-1), which has to be 0 together with a negative
        // CurPoint().
        EXPECT_EQ(nComp < 0, doc.ComponentCount() == 0);
        EXPECT_EQ(doc.CurPoint() < 0, doc.PointCount(nComp) == 0);
        EXPECT_LT(doc.CurPoint(), doc.PointCount(nComp));
    }

    std::mt19937_64 m_random;
    // The last entry belongs to the newest record of the matching document stack.
    std::vector<Structure> m_undoStructures;
    std::vector<Structure> m_redoStructures;
};

// Each call writes to the same file name, so earlier bytes live on only in the returned string.
std::string WrittenBytes(const CKerfanDoc& doc, const test::TempDir& dir) {
    const std::filesystem::path file = dir / "written.dat";
    EXPECT_TRUE(WriteDatFile(doc.Components(), PathToUtf8(file), true).Succeeded());
    return test::ReadBytes(file);
}

TEST(EditSequenceTest, RandomEditsUndoRedoAndRevertToTheSameBytes) {
    const std::string original = test::ReadBytes(KERFAN_SAMPLE_FILE);
    for (const std::uint64_t seed : Seeds()) {
        SCOPED_TRACE("seed " + std::to_string(seed) + " (set KERFAN_EDIT_SEED to repeat it)");
        test::TempDir dir;
        EditSequence sequence(seed);
        CKerfanDoc& doc = sequence.doc;
        ASSERT_TRUE(doc.ReadDatFile(KERFAN_SAMPLE_FILE, false).Ok());
        sequence.Run(600);
        // Any failure ends the test here, non-fatal ones included, since the byte comparisons
        // below would only repeat a fault already reported.
        if (::testing::Test::HasFailure())
            return;

        // Records undone before the revert stay beneath those it undoes.
        const std::string edited = WrittenBytes(doc, dir);
        // Must be counted before the revert empties the stack. With 40 records to undo and 5
        // already undone, the revert leaves 45 to redo; 40 redos give back the edited model, and
        // the remaining 5 would go past it.
        const std::size_t nRecords = doc.History().UndoStack().size();
        doc.Revert();
        EXPECT_FALSE(doc.History().CanUndo());
        // Comparing inside EXPECT_TRUE keeps the contents of both files out of a failure message.
        EXPECT_TRUE(WrittenBytes(doc, dir) == original) << "revert gives back the loaded file";
        for (std::size_t n = 0; n < nRecords; ++n)
            doc.Redo();
        EXPECT_TRUE(WrittenBytes(doc, dir) == edited) << "redo gives back the edited model";
    }
}

} // namespace
} // namespace kerfan
