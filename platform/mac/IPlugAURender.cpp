/*
 * Answers the host's requests for fast-dispatch procedures and runs each render call through the
 * plug-in's buses. RenderProc turns any exception into an error, and Render checks the call before
 * it sends the pre-render notification. Render then pulls every connected input bus once per
 * sample time and binds the host's output buffers of the requested bus to plug-in channels. Only
 * the call for ProcessingBus, the last bus of the leading run of connected output buses, processes
 * or passes through the slice. The mConnected flags of the buses are shared by AttachOutputs,
 * ProcessingBus, AssessInputConnections and PullInputs. The channel counts the host sets feed the
 * legality check and the layout tags.
 */
#include <algorithm>
#include <cstring>
#include <new>

#include "platform/mac/IPlugAU.h"

// The fast-dispatch procedures and the bus bookkeeping behind rendering.
// RenderProc runs on the host's render thread without a lock and allocates
// nothing.

namespace {

// Room of the buffer list that pulls one input bus.
constexpr UInt32 kMaxPullBuffers = 128;

// The platform's list ends in an open array, so it lives in raw storage.
struct PullBufferList {
  // Sized for kMaxPullBuffers buffers and aligned as the list, so PullInputs can construct one on
  // its own stack without allocating.
  alignas(AudioBufferList) unsigned char storage[AudioBufferListSize(kMaxPullBuffers)];
};

// The host hands the instance back as an untyped pointer; a null one is rejected by each
// procedure.
IPlugAU* PlugOf(void* plug) { return static_cast<IPlugAU*>(plug); }

}  // namespace

namespace {
// Always reports the procedure's size. It copies the procedure only when outProc is not null, so a
// caller can first ask for the size alone.
template <class Proc>
OSStatus AnswerProc(Proc proc, UInt32* ioSize, void* outProc) {
  *ioSize = sizeof(proc);
  if (outProc) std::memcpy(outProc, &proc, sizeof(proc));
  return noErr;
}
}  // namespace

// Only the get-parameter, set-parameter and render selectors have fast procedures; any other is an
// invalid element.
OSStatus IPlugAU::GetProc(AudioUnitElement selector, UInt32* ioSize, void* outProc) {
  switch (selector) {
    case kAudioUnitGetParameterSelect:
      return AnswerProc<AudioUnitGetParameterProc>(GetParamProc, ioSize, outProc);
    case kAudioUnitSetParameterSelect:
      return AnswerProc<AudioUnitSetParameterProc>(SetParamProc, ioSize, outProc);
    case kAudioUnitRenderSelect:
      return AnswerProc<AudioUnitRenderProc>(RenderProc, ioSize, outProc);
    default:
      return kAudioUnitErr_InvalidElement;
  }
}

// Checks run in order: null instance, non-global scope, id at or past NParams, then null outValue.
// Each has its own error.
OSStatus IPlugAU::GetParamProc(void* plug, AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement,
                               AudioUnitParameterValue* outValue) {
  IPlugAU* _this = PlugOf(plug);
  if (!_this) return badComponentInstance;
  if (scope != kAudioUnitScope_Global) return kAudioUnitErr_InvalidProperty;
  if (id >= static_cast<UInt32>(_this->NParams())) return kAudioUnitErr_InvalidElement;
  if (!outValue) return paramErr;
  // Without the mutex: a render notification reads parameters of other units
  // while a thread that holds their mutex may wait for that render call.
  *outValue = static_cast<AudioUnitParameterValue>(_this->GetParam(static_cast<int>(id))->Value());
  return noErr;
}

// The change takes effect at once, not at the given frame of the next block.
OSStatus IPlugAU::SetParamProc(void* plug, AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement,
                               AudioUnitParameterValue value, UInt32) {
  IPlugAU* _this = PlugOf(plug);
  if (!_this) return badComponentInstance;
  if (scope != kAudioUnitScope_Global) return kAudioUnitErr_InvalidProperty;
  if (id >= static_cast<UInt32>(_this->NParams())) return kAudioUnitErr_InvalidElement;
  // Locked only after the checks that need no plug-in state beyond the parameter count.
  WDL_MutexLock lock(&_this->mMutex);
  const int idx = static_cast<int>(id);
  IParam* param = _this->GetParam(idx);
  // When this holds, the value is neither stored nor passed on, yet the call still succeeds.
  if (_this->IsSettingHeld(idx, value)) return noErr;
  // A value the parameter refuses reaches neither the editor nor OnParamChange.
  if (!param->Set(value)) return kAudioUnitErr_InvalidPropertyValue;
  // The editor gets the value as sent; it clamps through its own controls.
  if (_this->mGraphics) _this->mGraphics->SetParameterFromPlug(idx, value, false);
  _this->OnParamChange(idx);
  return noErr;
}

// The instance pointer is checked outside the try, so a null one gets badComponentInstance rather
// than the exception code.
OSStatus IPlugAU::RenderProc(void* plug, AudioUnitRenderActionFlags*, const AudioTimeStamp* timeStamp,
                             UInt32 outputBus, UInt32 nFrames, AudioBufferList* ioData) {
  IPlugAU* _this = PlugOf(plug);
  if (!_this) return badComponentInstance;
  // Nothing may be thrown across the host's render call.
  try {
    return _this->Render(timeStamp, outputBus, nFrames, ioData);
  } catch (...) {
    return kAudioUnitErr_InvalidPropertyValue;
  }
}

OSStatus IPlugAU::Render(const AudioTimeStamp* timeStamp, UInt32 outputBus, UInt32 nFrames,
                         AudioBufferList* ioData) {
  if (!timeStamp || !ioData) return kAudioUnitErr_InvalidPropertyValue;
  if (!(timeStamp->mFlags & kAudioTimeStampSampleTimeValid)) return kAudioUnitErr_InvalidPropertyValue;
  if (outputBus >= static_cast<UInt32>(mOutputBuses.GetSize())) return kAudioUnitErr_InvalidPropertyValue;
  // A negative block size counts as 0, so any nonempty slice fails; with a block size of 512, a
  // slice of 513 frames is refused.
  if (nFrames > static_cast<UInt32>(std::max(mBlockSize, 0))) return kAudioUnitErr_InvalidPropertyValue;
  // A host buffer shorter than the slice would be written past its end.
  for (UInt32 k = 0; k < ioData->mNumberBuffers; ++k) {
    const AudioBuffer& buffer = ioData->mBuffers[k];
    // 512 frames need 2048 bytes. Buffers with a null mData are exempt: AttachOutputs gives them
    // scratch.
    if (buffer.mData && buffer.mDataByteSize < nFrames * sizeof(float)) return kAudioUnitErr_InvalidPropertyValue;
  }

  RenderNotifications::RenderCall notifications(&mRenderNotifications);
  notifications.Notify(kAudioUnitRenderAction_PreRender, timeStamp, outputBus, nFrames, ioData);

  // A host rendering several output buses at one sample time pulls inputs only once. The time is
  // recorded only after a successful pull, so a failed pull is retried by the next call with that
  // time.
  if (timeStamp->mSampleTime != mLastPullSampleTime) {
    const OSStatus status = PullInputs(timeStamp, nFrames);
    if (status != noErr) return status;
    mLastPullSampleTime = timeStamp->mSampleTime;
  }

  BusChannels* bus = mOutputBuses.Get(static_cast<int>(outputBus));
  AttachOutputs(bus, nFrames, ioData);

  const int busIdx = static_cast<int>(outputBus);
  // Processing runs once per slice, on the call for ProcessingBus; calls for any other bus only
  // bind their buffers.
  if (busIdx == ProcessingBus()) {
    const int nBuses = mOutputBuses.GetSize();
    // Two channels per following bus, whatever their real widths.
    if (busIdx + 1 < nBuses) SetOutputChannelConnections(2 * (busIdx + 1), 2 * (nBuses - busIdx - 1), false);
    if (mBypassed) {
      PassThroughBuffers(0.0f, static_cast<int>(nFrames));
    } else {
      ProcessBuffers(0.0f, static_cast<int>(nFrames));
    }
  }

  notifications.Notify(kAudioUnitRenderAction_PostRender, timeStamp, outputBus, nFrames, ioData);
  return noErr;
}

OSStatus IPlugAU::PullInputs(const AudioTimeStamp* timeStamp, UInt32 nFrames) {
  // Bytes one channel needs for this slice, used both to size the request and to judge what comes
  // back.
  const size_t blockBytes = nFrames * sizeof(float);
  for (int i = 0; i < mInputBuses.GetSize(); ++i) {
    const BusChannels* bus = mInputBuses.Get(i);
    const InputConnection* connection = mInputConnections.Get(i);
    if (!bus->mConnected || !connection) continue;

    // Only channels the plug-in has can be pulled.
    const int nChannels = std::min(bus->mHostChannelCount, NInChannels() - bus->mFirstPlugChannel);
    if (nChannels <= 0) continue;
    // The whole render fails rather than write past the list's fixed room.
    if (static_cast<UInt32>(nChannels) > kMaxPullBuffers) return kAudioUnitErr_InvalidPropertyValue;

    PullBufferList pull;
    // Constructed in place in the aligned raw storage; the open array beyond the header is filled
    // by hand below.
    AudioBufferList* list = new (pull.storage) AudioBufferList;
    list->mNumberBuffers = static_cast<UInt32>(nChannels);
    for (int k = 0; k < nChannels; ++k) {
      // Null data asks the upstream unit to supply its own buffers; only the render callback is
      // given scratch below.
      list->mBuffers[k] = AudioBuffer{1, static_cast<UInt32>(blockBytes), nullptr};
    }
    AudioUnitRenderActionFlags actionFlags = 0;
    OSStatus status = noErr;
    switch (connection->mInputType) {
      case eRenderCallback:
        for (int k = 0; k < nChannels; ++k) {
          // Each plug-in channel owns an nFrames-long stretch of the input scratch, at its channel
          // index times nFrames.
          list->mBuffers[k].mData = mInputScratch.Get() + (bus->mFirstPlugChannel + k) * nFrames;
        }
        status = connection->mRenderCallback.inputProc(connection->mRenderCallback.inputProcRefCon, &actionFlags,
                                                       timeStamp, static_cast<UInt32>(i), nFrames, list);
        break;
      case eDirectNoFastProc:
        status = AudioUnitRender(connection->mUpstreamUnit, &actionFlags, timeStamp, connection->mUpstreamElement,
                                 nFrames, list);
        break;
      case eDirectFastProc:
        status = connection->mUpstreamRenderProc(connection->mUpstreamObject, &actionFlags, timeStamp,
                                                 connection->mUpstreamElement, nFrames, list);
        break;
      case eNotConnected:
        continue;
    }
    // An upstream failure ends the render with the upstream's status, and the sample time stays
    // unrecorded.
    if (status != noErr) return status;

    for (int k = 0; k < nChannels; ++k) {
      const int channel = bus->mFirstPlugChannel + k;
      const AudioBuffer& buffer = list->mBuffers[k];
      float* data = static_cast<float*>(buffer.mData);
      // A missing or short upstream buffer reads as silence, not past its end.
      if (static_cast<UInt32>(k) >= list->mNumberBuffers || !data || buffer.mDataByteSize < blockBytes) {
        data = mInputScratch.Get() + channel * nFrames;
        if (blockBytes > 0) std::memset(data, 0, blockBytes);
      }
      AttachInputBuffers(channel, 1, &data, static_cast<int>(nFrames));
    }
  }
  return noErr;
}

// Host count 1, two buffers, two plug-in channels: c = 1, so the first channel is connected, the
// second is marked unconnected, and the second buffer is zeroed.
void IPlugAU::AttachOutputs(BusChannels* bus, UInt32 nFrames, AudioBufferList* ioData) {
  const UInt32 nBuffers = ioData->mNumberBuffers;
  const int nPlug = bus->mPlugChannelCount;
  // Every call connects the channels it has buffers for, so that none stays
  // as an earlier call with another format or fewer buffers left it. A host
  // count of -1 compares as the largest unsigned value.
  UInt32 connected = std::min(static_cast<UInt32>(bus->mHostChannelCount), nBuffers);
  connected = std::min(connected, static_cast<UInt32>(std::max(nPlug, 0)));
  const int c = static_cast<int>(connected);
  SetOutputChannelConnections(bus->mFirstPlugChannel, c, true);
  SetOutputChannelConnections(bus->mFirstPlugChannel + c, std::max(nPlug - c, 0), false);
  // Set on every render of the bus; ProcessingBus reads it to find the processing bus.
  bus->mConnected = true;
  for (UInt32 k = 0; k < nBuffers; ++k) {
    AudioBuffer& buffer = ioData->mBuffers[k];
    const int k_ = static_cast<int>(k);
    const int channel = bus->mFirstPlugChannel + k_;
    // A null host buffer gets scratch. Plug-in channels use their own stretch, and buffers beyond
    // the plug-in's channels share the stretch at NOutChannels.
    if (!buffer.mData) buffer.mData = mOutputScratch.Get() + (k_ < nPlug ? channel : NOutChannels()) * nFrames;
    if (k_ >= c) {
      // No channel renders into this buffer: it gets silence, not what the
      // host or an earlier render left in it.
      if (nFrames > 0) std::memset(buffer.mData, 0, nFrames * sizeof(float));
      continue;
    }
    float* data = static_cast<float*>(buffer.mData);
    AttachOutputBuffers(channel, 1, &data);
  }
}

// Buses 0 and 1 connected, bus 2 not: returns 1. If bus 0 is unconnected it returns -1, which no
// render call's bus matches, so nothing is processed.
int IPlugAU::ProcessingBus() const {
  const int nBuses = mOutputBuses.GetSize();
  for (int i = 0; i < nBuses; ++i) {
    if (!mOutputBuses.Get(i)->mConnected) return i - 1;
  }
  return nBuses - 1;
}

// Every input channel is first marked unconnected, then reconnected per bus. A fast procedure wins
// over a plain upstream unit, which wins over a render callback.
void IPlugAU::AssessInputConnections() {
  WDL_MutexLock lock(&mMutex);
  SetInputChannelConnections(0, NInChannels(), false);
  for (int i = 0; i < mInputBuses.GetSize(); ++i) {
    BusChannels* bus = mInputBuses.Get(i);
    InputConnection* connection = mInputConnections.Get(i);
    if (connection->mUpstreamRenderProc && connection->mUpstreamObject) {
      connection->mInputType = eDirectFastProc;
    } else if (connection->mUpstreamUnit) {
      connection->mInputType = eDirectNoFastProc;
    } else if (connection->mRenderCallback.inputProc) {
      connection->mInputType = eRenderCallback;
    } else {
      connection->mInputType = eNotConnected;
    }
    if (connection->mInputType == eNotConnected) {
      bus->mConnected = false;
      continue;
    }
    bus->mConnected = true;
    // A host count still at -1 (never set) takes the plug-in's own count for this bus.
    if (bus->mHostChannelCount < 0) bus->mHostChannelCount = bus->mPlugChannelCount;
    const int nHost = bus->mHostChannelCount;
    SetInputChannelConnections(bus->mFirstPlugChannel, nHost, true);
    // Plug-in 2 channels, host 1: channel first + 1 is marked unconnected.
    SetInputChannelConnections(bus->mFirstPlugChannel + nHost, std::max(bus->mPlugChannelCount - nHost, 0), false);
  }
}

// Sums the host counts that are set (not negative), leaving out excludeIdx; returns -1 when none
// is set.
int IPlugAU::NHostChannelsConnected(const WDL_PtrList<BusChannels>* buses, int excludeIdx) {
  bool any = false;
  int n = 0;
  for (int i = 0; i < buses->GetSize(); ++i) {
    const int count = buses->Get(i)->mHostChannelCount;
    if (i != excludeIdx && count >= 0) {
      n += count;
      any = true;
    }
  }
  return any ? n : -1;
}

// The proposed count for element takes the place of its current one on its side. Before
// initialisation the other side is passed as -1.
bool IPlugAU::CheckLegalIO(AudioUnitScope scope, int element, int nChannels) {
  int nIn, nOut;
  if (scope == kAudioUnitScope_Input) {
    nIn = std::max(NHostChannelsConnected(&mInputBuses, element), 0) + nChannels;
    nOut = mInitialized ? NHostChannelsConnected(&mOutputBuses, -1) : -1;
  } else {
    nIn = mInitialized ? NHostChannelsConnected(&mInputBuses, -1) : -1;
    nOut = std::max(NHostChannelsConnected(&mOutputBuses, element), 0) + nChannels;
  }
  return LegalIO(nIn, nOut);
}

// Global scope maps to the output buses; an element past the list, or any other scope, gives null.
IPlugAU::BusChannels* IPlugAU::GetBus(AudioUnitScope scope, AudioUnitElement element) const {
  const WDL_PtrList<BusChannels>* buses;
  switch (scope) {
    case kAudioUnitScope_Input:
      buses = &mInputBuses;
      break;
    case kAudioUnitScope_Global:
    case kAudioUnitScope_Output:
      buses = &mOutputBuses;
      break;
    default:
      return nullptr;
  }
  if (element >= static_cast<UInt32>(buses->GetSize())) return nullptr;
  return buses->Get(static_cast<int>(element));
}

// Returns how many tags there are, 0 or 1. A null outTag only asks for that count. The tag comes
// from the output bus at element for either scope.
int IPlugAU::GetChannelLayoutTags(AudioUnitScope scope, AudioUnitElement element,
                                  AudioChannelLayoutTag* outTag) const {
  const bool supported = scope == kAudioUnitScope_Output || (scope == kAudioUnitScope_Input && mInputBuses.Get(0));
  if (!supported) return 0;
  if (!outTag) return 1;
  const BusChannels* bus = GetBus(kAudioUnitScope_Output, element);
  if (!bus) return 0;
  *outTag = GetTagForNumChannels(bus->mPlugChannelCount);
  return 1;
}

// Only 1 and 2 channels have a known layout.
AudioChannelLayoutTag IPlugAU::GetTagForNumChannels(int nChannels) {
  switch (nChannels) {
    case 1:
      return kAudioChannelLayoutTag_Mono;
    case 2:
      return kAudioChannelLayoutTag_Stereo;
    default:
      return kAudioChannelLayoutTag_Unknown;
  }
}

// Any value other than the three connected types reads as not connected.
const char* IPlugAU::AUInputTypeStr(EAUInputType type) {
  switch (type) {
    case eDirectFastProc:
      return "DirectFastProc";
    case eDirectNoFastProc:
      return "DirectNoFastProc";
    case eRenderCallback:
      return "RenderCallback";
    default:
      return "NotConnected";
  }
}
