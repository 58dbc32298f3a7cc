/*
 * Answers path requests in the order they were made. Request appends to a queue, Cancel removes by
 * id, and Update takes entries off the front, searches the grid and calls the completion.
 */
#include "engine/path/PathService.h"

#include <algorithm>

namespace Korvath::Engine {

PathService::~PathService() = default;

int PathService::Request(Vector2 start, Vector2 end, Completion completion) {
    const int id = m_NextId++;
    m_Queue.push_back({id, start, end, std::move(completion)});
    return id;
}

void PathService::Cancel(int id) {
    std::erase_if(m_Queue, [id](const Pending& p) { return p.id == id; });
}

bool PathService::IsPending(int id) const {
    return std::any_of(m_Queue.begin(), m_Queue.end(), [id](const Pending& p) { return p.id == id; });
}

void PathService::Update() {
    // Ids grow along the queue, so this bound ends the loop before requests that completions add.
    // With ids 4 and 5 queued and 6 next, a completion's new request gets 6 and stays queued.
    const int last = m_NextId;
    while (!m_Queue.empty() && m_Queue.front().id < last) {
        Pending request = std::move(m_Queue.front());
        m_Queue.pop_front();
        const Path path = m_Graph.NodeCount() > 0
                              ? m_Finder.FindPath(m_Graph, request.start, request.end)
                              : Path{.error = true, .errorText = "the path grid has not been set up", .waypoints = {}};
        // The completion may request or cancel: the queue is not held across this call.
        if (request.completion) request.completion(path);
    }
}

void PathService::Install(FrameLoop& loop) {
    m_LoopUpdate = loop.Add(FramePhase::Controller, [this](float, float) { Update(); });
}

}  // namespace Korvath::Engine
