#include "h264_encoder.h"

#include <wels/codec_api.h>

#include <algorithm>
#include <cstring>
#include <thread>

namespace record {

namespace {

constexpr std::uint8_t kSps = 7, kPps = 8;

// The units of a coded picture, each with its start code, as one run of bytes. Parameter
// sets are kept only where asked: the container's header holds them once.
void Gather(const SFrameBSInfo& info, bool keepParameterSets, std::vector<std::uint8_t>& out) {
  for (int l = 0; l < info.iLayerNum; ++l) {
    const SLayerBSInfo& layer = info.sLayerInfo[l];
    const unsigned char* unit = layer.pBsBuf;
    for (int n = 0; n < layer.iNalCount; ++n) {
      const auto length = static_cast<std::size_t>(layer.pNalLengthInByte[n]);
      // Each unit starts with a start code of three or four bytes, then its header.
      std::size_t header = 0;
      while (header + 1 < length && unit[header] == 0) ++header;
      const std::uint8_t type = header + 1 < length ? unit[header + 1] & 0x1F : 0;
      if (keepParameterSets == (type == kSps || type == kPps)) out.insert(out.end(), unit, unit + length);
      unit += length;
    }
  }
}

}  // namespace

void H264Encoder::Release::operator()(ISVCEncoder* encoder) const {
  encoder->Uninitialize();
  WelsDestroySVCEncoder(encoder);
}

H264Encoder::H264Encoder(int width, int height, const H264Settings& settings) : width_(width), height_(height) {
  ISVCEncoder* made = nullptr;
  if (width <= 0 || height <= 0 || width % 2 || height % 2 || WelsCreateSVCEncoder(&made) != 0 || !made) return;
  encoder_.reset(made);
  int quiet = WELS_LOG_QUIET;
  encoder_->SetOption(ENCODER_OPTION_TRACE_LEVEL, &quiet);
  SEncParamExt p;
  encoder_->GetDefaultParams(&p);
  // The real-time mode for cameras, not the one for screens: that one searches each frame
  // whole for what moved, which costs two to four times as long, too long to keep up with
  // a whole screen 30 times a second on two cores, for a file a tenth smaller.
  p.iUsageType = CAMERA_VIDEO_REAL_TIME;
  p.iComplexityMode = HIGH_COMPLEXITY;
  // Its background detection codes still parts coarser, and screens are mostly still.
  p.bEnableBackgroundDetection = false;
  p.iPicWidth = width;
  p.iPicHeight = height;
  p.fMaxFrameRate = settings.fps;
  p.iRCMode = RC_OFF_MODE;  // one quantiser: the quality the same whatever the screen does
  p.bEnableFrameSkip = false;
  p.iEntropyCodingModeFlag = 1;  // CABAC: smaller, and every player decodes it
  p.uiIntraPeriod = 0;           // key pictures only when asked
  p.iNumRefFrame = 1;
  const int threads = settings.threads > 0 ? settings.threads : static_cast<int>(std::thread::hardware_concurrency());
  p.iMultipleThreadIdc = static_cast<unsigned short>(std::clamp(threads, 1, 4));
  p.eSpsPpsIdStrategy = CONSTANT_ID;
  p.iSpatialLayerNum = 1;
  SSpatialLayerConfig& layer = p.sSpatialLayers[0];
  layer.iVideoWidth = width;
  layer.iVideoHeight = height;
  layer.fFrameRate = settings.fps;
  layer.iDLayerQp = settings.qp;
  layer.uiProfileIdc = PRO_HIGH;
  layer.uiLevelIdc = LEVEL_UNKNOWN;  // the encoder picks the level the size needs
  layer.sSliceArgument.uiSliceMode = SM_FIXEDSLCNUM_SLICE;
  layer.sSliceArgument.uiSliceNum = p.iMultipleThreadIdc;  // a slice a thread
  layer.bVideoSignalTypePresent = true;
  layer.uiVideoFormat = VF_UNDEF;
  layer.bFullRange = false;
  layer.bColorDescriptionPresent = true;
  layer.uiColorPrimaries = CP_BT709;
  layer.uiTransferCharacteristics = TRC_BT709;
  layer.uiColorMatrix = CM_BT709;
  if (encoder_->InitializeExt(&p) != cmResultSuccess) return;
  int format = videoFormatI420;
  encoder_->SetOption(ENCODER_OPTION_DATAFORMAT, &format);
  SFrameBSInfo info;
  std::memset(&info, 0, sizeof info);
  if (encoder_->EncodeParameterSets(&info) != cmResultSuccess) return;
  Gather(info, true, parameterSets_);
  ready_ = !parameterSets_.empty();
}

H264Encoder::~H264Encoder() = default;

std::optional<H264Frame> H264Encoder::Encode(const Yuv420& picture, std::int64_t ms, bool key) {
  if (!ready_ || picture.width != width_ || picture.height != height_) return std::nullopt;
  if (key) encoder_->ForceIntraFrame(true);
  SSourcePicture source;
  std::memset(&source, 0, sizeof source);
  source.iColorFormat = videoFormatI420;
  source.iPicWidth = width_;
  source.iPicHeight = height_;
  source.iStride[0] = width_;
  source.iStride[1] = source.iStride[2] = width_ / 2;
  // The encoder only reads the planes.
  source.pData[0] = const_cast<unsigned char*>(picture.y.data());
  source.pData[1] = const_cast<unsigned char*>(picture.u.data());
  source.pData[2] = const_cast<unsigned char*>(picture.v.data());
  source.uiTimeStamp = ms;
  SFrameBSInfo info;
  std::memset(&info, 0, sizeof info);
  if (encoder_->EncodeFrame(&source, &info) != cmResultSuccess || info.eFrameType == videoFrameTypeInvalid)
    return std::nullopt;
  H264Frame frame;
  if (info.eFrameType == videoFrameTypeSkip) return frame;  // nothing new: the last picture stays
  frame.key = info.eFrameType == videoFrameTypeIDR;
  Gather(info, false, frame.units);
  if (frame.units.empty()) return std::nullopt;
  return frame;
}

}  // namespace record
