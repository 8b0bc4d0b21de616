#include "ui/UITaskManager.h"

#include <algorithm>

UITaskManager::~UITaskManager()
{
    RemoveAllTasks();
    tasks.clear();
}

void UITaskManager::AddTask(UITask* task)
{
    if (task == nullptr) {
        return;
    }
    tasks.push_back(task);
    task->Start();
}

void UITaskManager::RemoveTask(UITask* task)
{
    if (task == nullptr) {
        return;
    }
    std::vector<UITask*>::iterator entry = std::find(tasks.begin(), tasks.end(), task);
    if (entry == tasks.end()) {
        return;
    }
    // The entry is cleared before the delete so that a destructor reaching back
    // into the manager never finds the task half gone.
    *entry = nullptr;
    if (dispatchDepth == 0) {
        tasks.erase(entry);
    }
    delete task;
}

void UITaskManager::RemoveAllTasks()
{
    for (size_t i = 0; i < tasks.size(); ++i) {
        UITask* task = tasks[i];
        tasks[i] = nullptr;
        delete task;
    }
    if (dispatchDepth == 0) {
        tasks.clear();
    }
}

void UITaskManager::Dispatch(Command& command)
{
    ++dispatchDepth;
    try {
        // By index: the list may change under the walk.
        for (size_t i = 0; i < tasks.size(); ++i) {
            UITask* task = tasks[i];
            if (task != nullptr)
                command.Execute(task);
        }
    } catch (...) {
        EndDispatch();
        throw;
    }
    EndDispatch();
}

void UITaskManager::EndDispatch()
{
    --dispatchDepth;
    if (dispatchDepth == 0) {
        tasks.erase(std::remove(tasks.begin(), tasks.end(), nullptr), tasks.end());
    }
}

UITask* UITaskManager::FindTask(int type) const
{
    for (UITask* task : tasks) {
        if (task != nullptr && task->GetTaskType() == type) {
            return task;
        }
    }
    return nullptr;
}

bool UITaskManager::FindTasks(int type, std::vector<UITask*>& found) const
{
    bool any = false;
    for (UITask* task : tasks) {
        if (task != nullptr && task->GetTaskType() == type) {
            found.push_back(task);
            any = true;
        }
    }
    return any;
}
