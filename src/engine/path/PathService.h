// The school's path-finding: one grid, one finder, and a queue of requests that
// are answered on a later frame, never inside the request (callers rely on the
// answer arriving after they have finished setting up). Install() runs the queue
// in FramePhase::Controller, so an answer reaches an agent before the entities
// update in the frame after its request. The service must outlive its
// requesters, and the frame loop it is installed in must outlive the service.
#pragma once

#include "engine/core/FrameLoop.h"
#include "engine/path/GridGraph.h"
#include "engine/path/Path.h"
#include "engine/path/PathFinder.h"

#include <deque>
#include <functional>

namespace Korvath::Engine {

class PathService {
public:
    using Completion = std::function<void(const Path&)>;

    PathService() = default;
    PathService(const PathService&) = delete;
    PathService& operator=(const PathService&) = delete;
    ~PathService();

    [[nodiscard]] GridGraph& Graph() { return m_Graph; }
    [[nodiscard]] const GridGraph& Graph() const { return m_Graph; }
    // Replaces the grid (its walkable flags start all open; call Scan next).
    void SetGraph(GridGraph graph) { m_Graph = std::move(graph); }
    [[nodiscard]] PathFinder& Finder() { return m_Finder; }

    // Queues a search; the completion runs during a later Update(). The id is
    // what Cancel() takes; ids are never reused.
    [[nodiscard]] int Request(Vector2 start, Vector2 end, Completion completion);
    // A cancelled request never completes. Unknown or finished ids are ignored.
    void Cancel(int id);
    [[nodiscard]] bool IsPending(int id) const;

    // Answers every request made before this call. Requests made by a completion
    // wait for the next Update.
    void Update();
    void Install(FrameLoop& loop);

private:
    struct Pending {
        int id;
        Vector2 start;
        Vector2 end;
        Completion completion;
    };

    GridGraph m_Graph;
    PathFinder m_Finder;
    std::deque<Pending> m_Queue;
    int m_NextId = 1;
    Subscription m_LoopUpdate;
};

}  // namespace Korvath::Engine
