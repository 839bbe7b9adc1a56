// An independent reader and writer of attempt files: the platform's own binary formatter.
//
//   read IN OUT [IN OUT ...]    deserialise each attempt file IN and write its members to OUT
//   write IN OUT [IN OUT ...]   read members from each IN and serialise them into attempt file OUT
//   time N                      serialise and deserialise one 767-page attempt N times each
//
// Members as text, one per line; strings as "x" + hex of their UTF-8 bytes, or "null":
//   currentQuestion=2
//   IsEvaluated=0
//   leftTime=46610000            (the float's bits)
//   pages=2
//   MARK SELECT USERANSWER SELECTANSWER   (one line per page)
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class ExamData
{
    public int currentQuestion;
    public string[] UserAnswers;
    public bool[] markQuestions;
    public int[] selectQuestions;
    public string[] selectAnswers;
    public bool IsEvaluated;
    public float leftTime;
}

public static class AttemptInterop
{
    public static int Main(string[] args)
    {
        try
        {
            if (args.Length >= 3 && args.Length % 2 == 1 && args[0] == "read")
            {
                for (int i = 1; i < args.Length; i += 2)
                {
                    ExamData data = Deserialize(File.ReadAllBytes(args[i]));
                    File.WriteAllText(args[i + 1], Describe(data));
                }
                return 0;
            }
            if (args.Length >= 3 && args.Length % 2 == 1 && args[0] == "write")
            {
                for (int i = 1; i < args.Length; i += 2)
                    File.WriteAllBytes(args[i + 1], Serialize(Parse(File.ReadAllText(args[i]))));
                return 0;
            }
            if (args.Length == 2 && args[0] == "time")
            {
                Time(int.Parse(args[1], CultureInfo.InvariantCulture));
                return 0;
            }
            Console.Error.WriteLine("usage: read IN OUT... | write IN OUT... | time N");
            return 2;
        }
        catch (Exception e)
        {
            Console.Error.WriteLine(e.ToString());
            return 1;
        }
    }

    static byte[] Serialize(ExamData data)
    {
        var stream = new MemoryStream();
        new BinaryFormatter().Serialize(stream, data);
        return stream.ToArray();
    }

    static ExamData Deserialize(byte[] bytes)
    {
        return (ExamData)new BinaryFormatter().Deserialize(new MemoryStream(bytes));
    }

    static string Hex(string text)
    {
        if (text == null)
            return "null";
        return "x" + BitConverter.ToString(Encoding.UTF8.GetBytes(text)).Replace("-", "");
    }

    // Equal texts come back as one instance, as a running app holds them.
    static string Unhex(string token, Dictionary<string, string> seen)
    {
        if (token == "null")
            return null;
        var bytes = new byte[(token.Length - 1) / 2];
        for (int i = 0; i < bytes.Length; ++i)
            bytes[i] = byte.Parse(token.Substring(1 + 2 * i, 2), NumberStyles.HexNumber);
        string text = Encoding.UTF8.GetString(bytes);
        string shared;
        if (seen.TryGetValue(text, out shared))
            return shared;
        seen[text] = text;
        return text;
    }

    static string Describe(ExamData d)
    {
        var s = new StringBuilder();
        var invariant = CultureInfo.InvariantCulture;
        s.Append("currentQuestion=").Append(d.currentQuestion.ToString(invariant)).Append('\n');
        s.Append("IsEvaluated=").Append(d.IsEvaluated ? "1" : "0").Append('\n');
        int bits = BitConverter.ToInt32(BitConverter.GetBytes(d.leftTime), 0);
        s.Append("leftTime=").Append(bits.ToString("X8", invariant)).Append('\n');
        int pages = d.selectQuestions.Length;
        if (d.UserAnswers.Length != pages || d.markQuestions.Length != pages ||
            d.selectAnswers.Length != pages)
            throw new InvalidDataException("arrays of different lengths");
        s.Append("pages=").Append(pages.ToString(CultureInfo.InvariantCulture)).Append('\n');
        for (int i = 0; i < pages; ++i)
        {
            s.Append(d.markQuestions[i] ? "1" : "0").Append(' ');
            s.Append(d.selectQuestions[i].ToString(CultureInfo.InvariantCulture)).Append(' ');
            s.Append(Hex(d.UserAnswers[i])).Append(' ');
            s.Append(Hex(d.selectAnswers[i])).Append('\n');
        }
        return s.ToString();
    }

    static string Value(string line, string name)
    {
        if (!line.StartsWith(name + "="))
            throw new InvalidDataException("expected " + name + ", got " + line);
        return line.Substring(name.Length + 1);
    }

    static ExamData Parse(string text)
    {
        string[] lines = text.Split(new[] { '\n' }, StringSplitOptions.RemoveEmptyEntries);
        var d = new ExamData();
        var invariant = CultureInfo.InvariantCulture;
        d.currentQuestion = int.Parse(Value(lines[0], "currentQuestion"), invariant);
        d.IsEvaluated = Value(lines[1], "IsEvaluated") == "1";
        int bits = int.Parse(Value(lines[2], "leftTime"), NumberStyles.HexNumber, invariant);
        d.leftTime = BitConverter.ToSingle(BitConverter.GetBytes(bits), 0);
        int pages = int.Parse(Value(lines[3], "pages"), CultureInfo.InvariantCulture);
        d.UserAnswers = new string[pages];
        d.markQuestions = new bool[pages];
        d.selectQuestions = new int[pages];
        d.selectAnswers = new string[pages];
        var seen = new Dictionary<string, string>();
        for (int i = 0; i < pages; ++i)
        {
            string[] f = lines[4 + i].Split(' ');
            d.markQuestions[i] = f[0] == "1";
            d.selectQuestions[i] = int.Parse(f[1], CultureInfo.InvariantCulture);
            d.UserAnswers[i] = Unhex(f[2], seen);
            d.selectAnswers[i] = Unhex(f[3], seen);
        }
        return d;
    }

    // The attempt of the codec benchmark: 767 pages, every third answered, every fifth marked.
    static ExamData BenchmarkAttempt()
    {
        string[] keys = { "A", "B", "C", "D", "AC", "BD", "ABC" };
        const int pages = 767;
        var d = new ExamData();
        d.currentQuestion = 300;
        d.UserAnswers = new string[pages];
        d.markQuestions = new bool[pages];
        d.selectQuestions = new int[pages];
        d.selectAnswers = new string[pages];
        for (int i = 0; i < pages; ++i)
        {
            d.UserAnswers[i] = i % 3 == 0 ? keys[(i + 1) % keys.Length] : "";
            d.markQuestions[i] = i % 5 == 0;
            d.selectQuestions[i] = i + 1;
            d.selectAnswers[i] = keys[i % keys.Length];
        }
        return d;
    }

    static void Time(int runs)
    {
        ExamData d = BenchmarkAttempt();
        var formatter = new BinaryFormatter();
        var stream = new MemoryStream();
        for (int i = 0; i < runs / 10 + 1; ++i)
        {
            stream.SetLength(0);
            formatter.Serialize(stream, d);
            stream.Position = 0;
            formatter.Deserialize(stream);
        }
        var clock = Stopwatch.StartNew();
        for (int i = 0; i < runs; ++i)
        {
            stream.SetLength(0);
            formatter.Serialize(stream, d);
        }
        double serialize = clock.Elapsed.TotalMilliseconds * 1e6 / runs;
        byte[] bytes = stream.ToArray();
        clock.Restart();
        for (int i = 0; i < runs; ++i)
            formatter.Deserialize(new MemoryStream(bytes));
        double deserialize = clock.Elapsed.TotalMilliseconds * 1e6 / runs;
        Console.WriteLine("bytes={0} serialize_ns={1:F0} deserialize_ns={2:F0}",
                          bytes.Length, serialize, deserialize);
    }
}
