#include "platform/core/World.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"

namespace tenun {

constexpr double kTimeSlack = 1e-6;  // see RoutineScheduler.cpp

World::World(Clock& clock)
    : clock_(clock),
      startTime_(clock.Now()),
      lastFrameClock_(startTime_),
      keptRoot_(std::make_unique<SceneObject>(*this, "(kept alive)")),
      sceneRoot_(std::make_unique<SceneObject>(*this, "(scene)")) {}

World::~World() {
  routines_.Clear();
  for (SceneObject* root : {sceneRoot_.get(), keptRoot_.get()})
    for (const auto& child : root->children_) RunDestroySteps(*child);
  sceneRoot_.reset();
  keptRoot_.reset();
}

SceneObject& World::CreateObject(std::string name) { return sceneRoot_->CreateChild(std::move(name)); }

SceneObject& World::Instantiate(const Template& build, SceneObject& parent) {
  BuildScope scope(*this);
  return build(parent);
}

World::BuildScope::BuildScope(World& world) : world_(world) { ++world_.buildDepth_; }

World::BuildScope::~BuildScope() {
  if (--world_.buildDepth_ == 0) world_.FlushBuild();
}

void World::FlushBuild() {
  std::vector<Ref<Component>> batch;
  batch.swap(awaitingCreation_);
  for (const auto& ref : batch)
    if (Component* c = ref.Get()) Activate(*c);
}

// ---- lifecycle ----

void World::ComponentAdded(Component& component) { Activate(component); }

void World::Activate(Component& c) {
  if (!c.enabled_ || !c.object_->activeInHierarchy_ || c.inEnabledState_) return;
  if (buildDepth_ > 0) {
    awaitingCreation_.emplace_back(&c);
    return;
  }
  if (!c.created_) {
    c.created_ = true;
    frameComponents_.emplace_back(&c);
    c.OnCreate();
    if (!c.enabled_ || !c.object_->activeInHierarchy_ || c.inEnabledState_) return;
  }
  c.inEnabledState_ = true;
  c.OnEnable();
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    awaitingStart_.emplace_back(&c);
  }
}

void World::Deactivate(Component& c) {
  if (!c.inEnabledState_) return;
  c.inEnabledState_ = false;
  c.OnDisable();
}

void World::ObjectActivated(SceneObject& object) {
  for (size_t i = 0; i < object.components_.size() && object.activeInHierarchy_; ++i)
    Activate(*object.components_[i]);
}

void World::ObjectDeactivated(SceneObject& object) {
  for (size_t i = 0; i < object.components_.size() && !object.activeInHierarchy_; ++i)
    Deactivate(*object.components_[i]);
}

void World::QueueDestroy(SceneObject& object) {
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  awaitingDestroy_.emplace_back(&object);
}

void World::RunDestroySteps(SceneObject& object) {
  object.destroyPending_ = true;
  for (const auto& c : object.components_) Deactivate(*c);
  for (const auto& child : object.children_) RunDestroySteps(*child);
  for (const auto& c : object.components_)
    if (c->created_) c->OnDestroy();
}

void World::RemoveNow(SceneObject& object) {
  RunDestroySteps(object);
  if (object.parent_) object.parent_->DetachChild(&object);  // the object is deleted here
}

// ---- scenes ----

std::shared_ptr<const SceneLoad> World::LoadSceneAsync(const std::string& name) {
  pendingLoad_ = std::make_shared<SceneLoad>();
  pendingSceneName_ = name;
  return pendingLoad_;
}

void World::PerformSceneLoad() {
  std::shared_ptr<SceneLoad> load = std::move(pendingLoad_);
  std::string name = std::move(pendingSceneName_);
  pendingLoad_.reset();
  load->done_ = true;
  const SceneBuilder* builder = FindScene(name);
  if (!builder) {
    Log("There is no scene named \"" + name + "\".");
    return;
  }
  std::vector<std::unique_ptr<SceneObject>> old;
  old.swap(sceneRoot_->children_);
  for (const auto& object : old) RunDestroySteps(*object);
  old.clear();
  routines_.DropOrphans();
  sceneName_ = name;
  {
    BuildScope scope(*this);
    (*builder)(*this);
  }
  load->succeeded_ = true;
}

// ---- queries ----

std::vector<SceneObject*> World::Roots() const {
  std::vector<SceneObject*> roots = keptRoot_->Children();
  for (SceneObject* r : sceneRoot_->Children()) roots.push_back(r);
  return roots;
}

SceneObject* World::FindPath(std::string_view path) const {
  SceneObject* current = nullptr;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string_view name = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (!current) {
      current = keptRoot_->Find(name);
      if (!current) current = sceneRoot_->Find(name);
    } else {
      current = current->Find(name);
    }
    if (!current) return nullptr;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return current;
}

// ---- the frame ----

void World::AddStageHandler(FrameStage stage, std::function<void()> handler) {
  stageHandlers_[static_cast<int>(stage)].push_back(std::move(handler));
}

void World::RunStage(FrameStage stage) {
  // A copy of each, by position: a handler may register another one (which runs from the next
  // frame on) and so move the list while it runs.
  auto& handlers = stageHandlers_[static_cast<int>(stage)];
  for (size_t i = 0, count = handlers.size(); i < count; ++i) {
    std::function<void()> handler = handlers[i];
    handler();
  }
}

void World::RunStarts() {
  for (size_t i = 0; i < awaitingStart_.size(); ++i) {
    Component* c = awaitingStart_[i].Get();
    if (!c) continue;
    c->startQueued_ = false;
    if (c->started_ || !c->inEnabledState_) continue;  // queued again when it is next enabled
    c->started_ = true;
    c->OnStart();
  }
  awaitingStart_.clear();
}

void World::RunFrameSteps() {
  size_t count = frameComponents_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = frameComponents_[i].Get();
    if (c && c->started_ && c->inEnabledState_ && c->wantsFrames_) c->OnFrame();
  }
  std::erase_if(frameComponents_, [](const Ref<Component>& ref) {
    Component* c = ref.Get();
    return !c || !c->wantsFrames_;
  });
}

void World::RunDelayedCalls() {
  std::vector<DelayedCall> due;
  auto it = std::stable_partition(delayedCalls_.begin(), delayedCalls_.end(), [&](const DelayedCall& d) {
    return !d.owner.expired() && time_ + kTimeSlack < d.due;
  });
  std::move(it, delayedCalls_.end(), std::back_inserter(due));
  delayedCalls_.erase(it, delayedCalls_.end());
  for (const DelayedCall& d : due)
    if (!d.owner.expired()) d.call();
}

void World::RunDestroys() {
  while (!awaitingDestroy_.empty()) {
    std::vector<Ref<SceneObject>> batch;
    batch.swap(awaitingDestroy_);
    for (const auto& ref : batch)
      if (SceneObject* object = ref.Get()) RemoveNow(*object);
  }
  routines_.DropOrphans();
}

void World::RunFrame() {
  double now = clock_.Now();
  ++frame_;
  time_ = now - startTime_;
  deltaTime_ = static_cast<float>(now - lastFrameClock_);
  lastFrameClock_ = now;
  frameRequested_ = false;

  if (pendingLoad_) PerformSceneLoad();
  RunStarts();
  RunStage(FrameStage::Input);
  RunStarts();
  RunFrameSteps();
  routines_.ResumeNextFrameAndTimed(time_, frame_);
  RunDelayedCalls();
  RunDestroys();
  RunStage(FrameStage::Layout);
  drawsThisFrame_ = std::exchange(redrawRequested_, false);
  RunStage(FrameStage::Draw);
  routines_.ResumeEndOfFrame(time_, frame_);
  RunStage(FrameStage::Present);
  drawsThisFrame_ = false;
}

bool World::NeedsFrame() const {
  if (frameRequested_ || pendingLoad_ || !awaitingStart_.empty() || !awaitingDestroy_.empty()) return true;
  if (routines_.AnyWaitingForFrames()) return true;
  return std::any_of(frameComponents_.begin(), frameComponents_.end(), [](const Ref<Component>& ref) {
    Component* c = ref.Get();
    return c && c->inEnabledState_ && c->wantsFrames_;
  });
}

double World::NextTimedWork() const {
  double earliest = routines_.EarliestTimedResume();
  for (const DelayedCall& d : delayedCalls_) earliest = std::min(earliest, d.due);
  return startTime_ + earliest;
}

void World::StartRoutine(const Component& owner, Routine routine) {
  routines_.Start(owner.Life(), std::move(routine), time_, frame_);
}

void World::CallLater(const Component& owner, double seconds, std::function<void()> call) {
  delayedCalls_.push_back({owner.Life(), time_ + seconds, std::move(call)});
}

}  // namespace tenun
