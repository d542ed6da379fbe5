// Construction, on the host's thread that opens the unit and under the
// factory's lock: nothing else sees the object until it returns.
#include "instrument/Thudrokka.h"


#include "graphics/IGraphics.h"
#include "presets/ThudrokkaFreePresets.h"

using namespace Quillvane::Synth;

Thudrokka::Thudrokka(IPlugInstanceInfo info)
    : IPlugAU(info, kNumParameters, "0-1 0-2", kNumPresets, "Thudrokka 1.5 FREE", "", "Quillvane", 0x10502,
              FourCC("3bti"), FourCC("QuVa"), 0, true, false, true, 0),
      mVolumeEnvelopeDisplay("Volume_Envelope"),
      mFilterEnvelopeDisplay("Filter Envelope") {
  mWaveformProvider.makeWaveforms();
  // Before this instance renders: from the tables its provider took now.
  makeUserWaveformCurves(mUserCurves);
  initEditor();
  initTabControls();
  initPitchEnvUnit();
  initOsc1Unit();
  initOsc2Unit();
  initOsc3Unit();
  initVolumeEnvUnit();
  initFilterEnvUnit();
  initUnisonUnit();
  initFmModulationUnit();
  initGlobalTransposeUnit();
  initBassLayerUnit();
  initFilterUnit();
  initModFxUnit();
  initDistoUnit();
  initEqUnit();
  initOutputUnit();
  initPresetUnit();
  initDisplayUnit();
  initDecorations();
  initAboutTab();
  for (int p = 0; p < kNumParameters; ++p) OnParamChange(p);
  // Nothing renders yet: the first pass reaches the record and the units now.
  applyHandOvers();
  AttachGraphics(mEditor);
  makeThudrokkaFreePresets();
  MakeDefaultPreset("-", kNumPresets);
}

Thudrokka::~Thudrokka() = default;

void Thudrokka::makeThudrokkaFreePresets() {
  // Chunks of doubles, so no value travels through a variadic argument list.
  for (const Quillvane::FactoryPreset& preset : Quillvane::thudrokkaFreePresets()) {
    ByteChunk chunk;
    for (double v : preset.values) chunk.Put(&v);
    MakePresetFromChunk(preset.name, &chunk);
  }
}
