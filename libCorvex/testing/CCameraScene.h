#pragma once
// A synthetic two-camera scene for the camera engine's tests and benchmarks: a consistent
// geometry of two corner cameras over the board (lens values, projection matrices, bezel points
// and start rows as the cameras' flash holds them), and the frames those cameras would capture
// of a lit bezel and a pen.
//
// Geometry: board units 0..4095 in X (right) and Y (down); camera 0 looks from just outside the
// corner (0, 0), camera 1 from just outside (4095, 0), each along the board's diagonal. A board
// point projects through the camera's matrix to its undistorted column; the lens model then
// gives the column the camera observes (the inverse of the engine's undistortion).
//
// Strip frames (the normal modes' video window, 640 x 80 by default): a dark image with a lit
// bezel band centred on the bezel mid-line of the stored bezel points, and the pen as a bright
// bar across the band at the observed column, as wide as the pen looks from that distance. The
// strip tracker keeps only brightening differences against its background, so a pen it can find
// is brighter than the bezel behind it (an infrared pen, or a pen lit by the camera's light).
//
// Full frames (640 x 256, the full-image modes): the same band placed by the start rows, and any
// number of pen tips at given rows and columns, each a box either brighter than everything (an
// infrared pen) or a shadow that darkens what lies behind it.
//
// Optional noise: a deterministic uniform noise of the given amplitude on every pixel, varying
// with the frame index.
//
// Threads: the geometry and the renderers are const and may run anywhere; set the levels before
// frames are rendered. The pen state that fake camera nodes render (SetPen, SetTips) is guarded
// by the scene's own lock and the noise is atomic, so a test thread may move the pen while a
// capture renders a frame.

#include <cstddef>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "CCorvexCameraParameters.h"

class CFakeV4L2Device;

// A board point in board units.
struct CScenePoint {
    float x = 0.0f;
    float y = 0.0f;
};

// One pen tip in a full frame: the box centred on (row, column), `width` columns by `height`
// rows.
struct CScenePenTip {
    enum KIND { KIND_BRIGHT, KIND_SHADOW };
    float row = 128.0f;
    float column = 320.0f;
    float width = 12.0f;
    float height = 24.0f;
    KIND kind = KIND_BRIGHT;
};

// What one camera of the scene is: its place and optics, and what its flash stores.
struct CSceneCamera {
    double positionX = 0.0, positionY = 0.0;  // board units; just outside the board's corner
    double axisX = 1.0, axisY = 1.0;          // the optical axis (any length)
    float focalLength = 300.0f;               // l1
    float principalPoint = 320.0f;            // l3
    float distortion[3] = {0.04f, -0.01f, 0.002f};  // l5, l6, l7: the engine's undistortion
    unsigned short bezelColumns[3] = {30, 320, 610};
    unsigned short bezelRows[3] = {36, 44, 36};  // rows of the normal-mode window
    unsigned short startRow = 176;               // first sensor row of that window
};

class CCameraScene {
public:
    // Renders a frame into a YUYV buffer of `bytes` for a node whose format is width x height;
    // the frame number is the node's capture count.
    typedef std::function<void(int frameNumber, unsigned int width, unsigned int height, unsigned char* yuyv,
                               size_t bytes)>
        FrameSource;

    static constexpr unsigned short kWidth = 640;
    static constexpr unsigned short kStripHeight = 80;
    static constexpr unsigned short kFullHeight = 256;
    static constexpr unsigned short kFullStartRow = 112;  // the full-image modes' centred window
    static constexpr unsigned short kMaxTips = 16;         // full-frame tips drawn at most

    // Luma levels of the rendering.
    struct Levels {
        unsigned char dark = 20;       // outside the bezel band
        unsigned char band = 110;      // the lit bezel
        unsigned char pen = 235;       // a bright pen (strip) or infrared tip (full frames)
        unsigned char shadowPercent = 15;  // what a shadow tip leaves of the light behind it
        unsigned short bandHalfRows = 6;   // the band reaches this many rows above and below the mid-line
    };

    // The standard geometry: two cameras, left (id 0) and right (id 1).
    CCameraScene();
    explicit CCameraScene(const CSceneCamera& left, const CSceneCamera& right);

    const CSceneCamera& Camera(unsigned char camera) const { return m_cameras[camera & 1]; }
    Levels& RenderLevels() { return m_levels; }
    const Levels& RenderLevels() const { return m_levels; }

    // --- what the cameras' flash holds

    // The camera's lens values l1..l7 (l2 and l4 carried as 1.0; none is 0).
    void LensValues(unsigned char camera, float lens[7]) const;
    // The camera's 2 x 3 projection matrix (none of its values is 0).
    void Matrix(unsigned char camera, float matrix[6]) const;
    // The camera's complete parameter record: id, serial "SCENE<n>", lens values, matrix, the
    // three bezel points and the start row. A board of two such cameras opens in NORMAL.
    CCorvexCameraParameters Parameters(unsigned char camera) const;
    // That record encoded as the flash stores it (format 1), for CFakeV4L2Device::SeedFlash at
    // kFlashRecordAddress.
    std::vector<uint8_t> FlashRecord(unsigned char camera) const;
    static constexpr uint16_t kFlashRecordAddress = 2048;

    // --- geometry

    // The column the camera's matrix maps the board point to (the engine's undistorted column).
    float UndistortedColumn(unsigned char camera, const CScenePoint& point) const;
    // The column the camera observes for an undistorted column: the inverse of the engine's
    // undistortion through the camera's lens values.
    float ObservedFromUndistorted(unsigned char camera, float undistorted) const;
    // Both of the above: where the camera sees the pen at this board point.
    float ObservedColumn(unsigned char camera, const CScenePoint& point) const;
    // How many columns wide the pen at this point looks to the camera.
    float PenWidth(unsigned char camera, const CScenePoint& point) const;
    // The bezel mid-line row of the normal-mode window at a column (as the engine builds it from
    // the bezel points).
    float MidLineRow(unsigned char camera, float column) const;

    // A straight path of `steps` + 1 points from `from` to `to`, both included.
    static std::vector<CScenePoint> Line(const CScenePoint& from, const CScenePoint& to, int steps);

    // --- frames (8-bit grey, row-major, stride = width)

    // A normal-mode window of the camera, width x height, with the pen at `pen` (null: no pen).
    void StripFrame(unsigned char camera, const CScenePoint* pen, unsigned short width, unsigned short height,
                    unsigned char* grey, int frameIndex = 0) const;
    // A full-image window (640 x 256, or any size) with the given tips.
    void FullFrame(unsigned char camera, const std::vector<CScenePenTip>& tips, unsigned short width,
                   unsigned short height, unsigned char* grey, int frameIndex = 0) const;
    // Grey to YUYV (luma on even bytes, chroma 128), `pixels` pixels.
    static void ToYUYV(const unsigned char* grey, size_t pixels, unsigned char* yuyv);

    // Noise amplitude in luma steps (0: none, the default).
    void SetNoise(int amplitude);

    // --- what fake camera nodes render

    // The pen each camera's node shows from its next capture on (null: none).
    void SetPen(unsigned char camera, const CScenePoint* pen);
    // The tips each camera's node shows in full frames from its next capture on.
    void SetTips(unsigned char camera, const std::vector<CScenePenTip>& tips);
    // A frame source for CFakeV4L2Device::SetFrameSource: renders the camera's present pen state
    // into a strip frame when the node's format is shorter than kFullHeight, else a full frame.
    // The scene must outlive the node's use of it.
    FrameSource NodeSource(unsigned char camera);

private:
    unsigned char Noise(int frameIndex, unsigned char camera, size_t pixel, unsigned char value) const;

    CSceneCamera m_cameras[2];
    Levels m_levels;
    std::atomic<int> m_noise{0};

    std::mutex m_lock;  // guards m_pens, m_hasPen and m_tips
    CScenePoint m_pens[2];
    bool m_hasPen[2] = {false, false};
    std::vector<CScenePenTip> m_tips[2];
};

// Plays a pen through two fake camera nodes that render a scene: frame k goes to camera k % 2,
// captured at start + k x period microseconds, each capture once the camera took the one before.
// The pen of frame k is the path point of its share of the play, interpolated. Threads: Play
// runs on the test's thread; FramesPlayed and Truth may be read from any thread.
class CScenePlayer {
public:
    // Installs the scene's sources on both nodes (node i shows camera i).
    CScenePlayer(CCameraScene& scene, CFakeV4L2Device& device, const std::string& node0, const std::string& node1,
                 int64_t startMicroseconds = 1000000, int64_t periodMicroseconds = 8333);

    // `frames` frames along `path` (empty: no pen). False when a node took no frame within
    // `timeoutMs` (no buffer queued, or the last one not taken).
    bool Play(const std::vector<CScenePoint>& path, int frames, int timeoutMs = 10000);
    bool PlayEmpty(int frames, int timeoutMs = 10000) { return Play({}, frames, timeoutMs); }

    // Frames captured so far, both cameras counted.
    int FramesPlayed() const;
    // Frames the cameras have taken from the nodes so far. On the board's capture thread, while
    // a frame is processed, the frame processed is the last one taken: FramesTaken() - 1.
    int FramesTaken() const;
    // Waits until the cameras took every frame played and gave each buffer back: the board's
    // filters and engine are done with all of them and every result they make is out. False
    // after `timeoutMs`.
    bool WaitProcessed(int timeoutMs = 10000) const;
    // The pen shown in frame k (false when none, or k not played yet).
    bool Truth(int frame, CScenePoint& pen) const;
    // The least distance from `point` to the pen's track over frames [first, last] (the track
    // between frames is straight); negative when no pen was shown there.
    double DistanceToTrack(const CScenePoint& point, int first, int last) const;

private:
    CCameraScene& m_scene;
    CFakeV4L2Device& m_device;
    std::string m_nodes[2];
    int64_t m_start, m_period;

    mutable std::mutex m_lock;  // guards m_shown and m_pens
    std::vector<bool> m_shown;
    std::vector<CScenePoint> m_pens;
};
