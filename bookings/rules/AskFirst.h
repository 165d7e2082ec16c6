#pragma once

#include "store/Action.h"

#include <QString>

// A question an action asks inside its transaction, where what it is about is read as the file
// holds it now. The action writes nothing and hands the question back; when the clerk agrees,
// the action runs again with that question as `agreed`, and goes on only if it finds the same
// question (or none). A question whose grounds changed in between is thus asked again.
namespace AskFirst {

// The field a question is handed back under, so that no box is blamed for it.
inline const QString QuestionField = QStringLiteral("?question");

inline store::ActionResult ask(const QString& question)
{
    return store::ActionResult::refused(store::Refusal::Changed, question, QuestionField);
}

inline bool isQuestion(const store::ActionResult& result)
{
    return result.outcome == store::ActionResult::Outcome::Refused && result.field == QuestionField;
}

// Runs `action(agreed)` until it is done, refused, or asks a question the clerk declines
// (`ask(question)` returns false): then a Cancelled refusal without a message comes back.
template <typename Action, typename Ask>
store::ActionResult run(const Action& action, const Ask& ask)
{
    QString agreed;
    for (;;) {
        store::ActionResult result = action(agreed);
        if (!isQuestion(result))
            return result;
        if (!ask(result.message))
            return store::ActionResult::refused(store::Refusal::Cancelled, {});
        agreed = result.message;
    }
}

// Whether a result needs no message: the clerk declined a question.
inline bool declined(const store::ActionResult& result)
{
    return result.refusal == store::Refusal::Cancelled && result.message.isEmpty();
}

} // namespace AskFirst
