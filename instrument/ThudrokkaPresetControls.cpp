/*
 * Editor controls for presets and program files. IQvPresetMenu rebuilds its caption from the
 * instrument on each draw. A click lists every preset under the plug-in mutex and restores the
 * chosen one; a click with the R modifier opens a rename field, and the text it returns renames
 * the current preset. Both paths tell the host and dirty the parameters. IQvFileSelector lets the
 * base control run the file panel, passes a chosen path to the instrument's load or save, and
 * gathers the error and line problems into one message box through Tell, shown while no plug-in
 * mutex is held.
 */
#include "instrument/ThudrokkaPresetControls.h"

#include <string>
#include <vector>

#include "framework/IPreset.h"
#include "framework/PrintableText.h"
#include "framework/TextCopy.h"
#include "graphics/IGraphics.h"
#include "graphics/IPopupMenu.h"
#include "instrument/Thudrokka.h"
#include "program/ProgramLineProblem.h"
#include "program/RirARorurProgram.h"

namespace {

// Bytes of the preset caption shown on the display.
constexpr int kDisplayLen = 32;
// A message box with the system's one button.
constexpr int kMessageBoxOk = 0;

}  // namespace

// ---- Preset display and menu.

IQvPresetMenu::IQvPresetMenu(IPlugAU* plug, IRECT rect, IText* text, IColor bgColor)
    : IControl(plug, rect), mBgColor(bgColor), mInstrument(dynamic_cast<Thudrokka*>(plug)) {
  mTextEntryLength = kMaxNameLen;
  mText = text ? *text : IText(14, &COLOR_BLACK, "Arial");
}

// Without an instrument mDisp is not refreshed and keeps what it held; with one, the caption is
// copied into a buffer of kDisplayLen + 1 bytes before it is shown.
bool IQvPresetMenu::Draw(IGraphics* g) {
  if (mInstrument) {
    char shown[kDisplayLen + 1];
    CopyText(shown, mInstrument->GetCurrentPresetString().c_str(), sizeof(shown));
    mDisp.Set(shown);
  }
  g->FillIRect(&mBgColor, &mRect);
  if (mDisp.GetLength()) g->DrawIText(&mText, mDisp.Get(), &mRect);
  return true;
}

void IQvPresetMenu::OnMouseDown(int, int, IMouseMod* mod) {
  IGraphics* gui = GetGUI();
  if (gui && mPlug) {
    // The current name is copied while the mutex is held, and the lock is released before the text
    // entry opens, so the field starts from a snapshot.
    if (mod && mod->R) {
      char name[MAX_PRESET_NAME_LEN];
      {
        WDL_MutexLock lock(mPlug->GetMutex());
        CopyText(name, mPlug->GetPresetName(mPlug->GetCurrentPresetIdx()), sizeof(name));
      }
      gui->CreateTextEntry(this, &mText, &mRect, name, nullptr);
    } else {
      ShowPresetMenu(gui);
    }
  }
  mRedraw = true;
  SetDirty(true);
}

void IQvPresetMenu::ShowPresetMenu(IGraphics* gui) {
  IPopupMenu menu;
  {
    WDL_MutexLock lock(mPlug->GetMutex());
    const int current = mPlug->GetCurrentPresetIdx();
    // Items are added in preset order, so a chosen item's index is the preset index passed to
    // RestorePreset.
    for (int i = 0; i < mPlug->NPresets(); ++i) {
      menu.AddItem(mPlug->GetPresetName(i), -1, i == current ? IPopupMenuItem::kChecked : IPopupMenuItem::kNoFlags);
    }
  }
  menu.SetPrefix(2);
  // The menu runs modally, so the lock is not held meanwhile.
  IPopupMenu* chosen = gui->CreateIPopupMenu(&menu, &mRect);
  // A dismissed menu yields no menu or a negative index, and nothing is restored.
  if (!chosen || chosen->GetChosenItemIdx() < 0) return;
  // The lock is taken again so the restore, the host notice and the parameter refresh happen under
  // one hold.
  WDL_MutexLock lock(mPlug->GetMutex());
  mPlug->RestorePreset(chosen->GetChosenItemIdx());
  mPlug->InformHostOfProgramChange();
  mPlug->DirtyParameters();
}

void IQvPresetMenu::TextFromTextEntry(const char* text) {
  std::string nameNote;
  if (mPlug) {
    char name[MAX_PRESET_NAME_LEN];
    CopyText(name, text, sizeof(name));
    WDL_MutexLock lock(mPlug->GetMutex());
    // The current preset is modified even for an empty name; the file-name note is looked up only
    // for a non-empty one.
    mPlug->ModifyCurrentPreset(name);
    if (name[0]) {
      nameNote = Quillvane::RirARorurProgram::nameInFileNote(mPlug->GetPresetName(mPlug->GetCurrentPresetIdx()));
    }
    mPlug->InformHostOfProgramChange();
    mPlug->DirtyParameters();
  }
  SetDirty(false);
  // The person hears of it when naming, not first when saving; the box waits
  // for them, so not under the plug-in mutex.
  IGraphics* gui = GetGUI();
  if (gui && !nameNote.empty()) gui->ShowMessageBox(nameNote.c_str(), "Preset renamed with a warning", kMessageBoxOk);
}

// ---- File selectors.

IQvFileSelector::IQvFileSelector(Thudrokka* plug, IRECT rect, int paramIdx, IBitmap* bitmap, EFileAction action,
                                 const char* dir, const char* extensions)
    : IFileSelectorControl(plug, rect, paramIdx, bitmap, action, dir, extensions), mInstrument(plug) {}

void IQvFileSelector::OnMouseDown(int x, int y, IMouseMod* mod) {
  IFileSelectorControl::OnMouseDown(x, y, mod);
  // Without an editor no dialog ran, and the last path must not be used again.
  if (!mInstrument || mState != kFileSelectDone) return;
  // Any action other than open is treated as a save.
  if (mFileAction == kFileOpen) {
    LoadChosenProgram();
  } else {
    SaveChosenProgram();
  }
}

void IQvFileSelector::LoadChosenProgram() {
  std::string error;
  std::vector<Quillvane::ProgramLineProblem> problems;
  const bool loaded = mInstrument->LoadProgramAsQV(mFile.Get(), &error, &problems);
  std::vector<std::string> lines;
  // On a failed load the error comes first, then one line per problem; a clean load leaves no
  // lines and so shows no box.
  if (!loaded) lines.push_back(error);
  for (const Quillvane::ProgramLineProblem& problem : problems) lines.push_back(problem.message(mFile.Get()));
  Tell(lines, loaded ? "Program loaded with warnings" : kNotLoadedHeader);
}

void IQvFileSelector::SaveChosenProgram() {
  std::string error, nameNote;
  if (!mInstrument->SaveProgramAsQV(mFile.Get(), &error, &nameNote)) {
    Tell({error}, kNotSavedHeader);
  } else if (!nameNote.empty()) {
    // A successful save speaks only when there is a name note, prefixed with the path.
    Tell({std::string(mFile.Get()) + ": " + nameNote}, "Program saved with a warning");
  }
}

void IQvFileSelector::Tell(const std::vector<std::string>& lines, const char* header) {
  // A cancelled panel chose no file, and there is nothing to say.
  IGraphics* gui = GetGUI();
  if (!gui || mFile.GetLength() == 0 || lines.empty()) return;
  std::string message;
  // Lines are joined with newlines, each made printable first, so two problems give a two-line
  // message.
  for (const std::string& line : lines) message += (message.empty() ? "" : "\n") + printableText(line);
  gui->ShowMessageBox(message.c_str(), header, kMessageBoxOk);
}

bool IQvFileSelector::Draw(IGraphics* g) {
  return g->DrawBitmap(&mBitmap, &mRect, mState == kFileSelectBusy ? 2 : 1, nullptr);
}

void IQvWaveFileSelector::OnMouseDown(int x, int y, IMouseMod* mod) {
  // These checks run before the base opens the panel, so no dialog appears when no waveform can be
  // loaded; LoadWaveform checks again under the mutex.
  if ((mod && mod->R) || !mInstrument || mFileAction != kFileOpen || !mInstrument->CanLoadWaveform()) return;
  IFileSelectorControl::OnMouseDown(x, y, mod);
  if (mState == kFileSelectDone) mInstrument->LoadWaveform(mFile.Get());
}
